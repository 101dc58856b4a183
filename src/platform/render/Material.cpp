/*
 * Makes materials in code and loads them from JSON, with the type's registered fields driving the
 * decoding; a load that fails at any step returns null.
 */
#include "platform/render/Material.h"

#include "platform/data/FieldCodec.h"

namespace hh {

std::shared_ptr<Material> Material::Make(Color color, bool transparent) {
    auto m = std::make_shared<Material>();
    m->kind = "material";
    m->color = color;
    m->transparent = transparent;
    return m;
}

std::shared_ptr<Material> Material::Copy(const Material& source) {
    return std::make_shared<Material>(source);
}

std::unique_ptr<Asset> Material::Load(const std::string& fullPath, const std::string& assetPath,
                                      AssetDatabase& db, LoadErrors& errors) {
    std::string display = db.DisplayName(fullPath);
    std::optional<Json> j = AssetDatabase::ReadJson(fullPath, display, errors);
    if (!j)
        return nullptr;
    if (!j->is_object()) {
        errors.Add(display, "", std::string("expected an object, got ") + JsonTypeName(*j));
        return nullptr;
    }
    // Decoding needs the registered field list, so the type must be registered before the first
    // load.
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(Material)));
    if (!info) {
        errors.Add(display, "", "materials are not registered (RegisterRenderTypes)");
        return nullptr;
    }
    auto m = std::make_unique<Material>();
    m->kind = "material";
    m->path = assetPath;
    // Carries the database along because a material's fields include a reference to another asset,
    // its texture.
    DecodeContext ctx;
    ctx.errors = &errors;
    ctx.file = display;
    ctx.assets = &db;
    // A half-decoded material is freed with `m`, so callers never receive one.
    if (!DecodeFields(*info, m.get(), *j, ctx, ""))
        return nullptr;
    return m;
}

} // namespace hh
