#include "hazards/SecurityCameraBeam.h"

#include "flow/GameManager.h"
#include "hazards/SecurityCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "player/MainChar.h"
#include "services/AudioManager.h"

#include <cmath>
#include <vector>

using GameAssets::Scripts::Common::GamePlay::SecurityCamera;

void SecurityCameraBeam::LateUpdate() {
    SecurityCamera* cam = GetComponent<SecurityCamera>();
    bool on = cam && !cam->IsHideCamera && cam->m_objPointRay && cam->m_objCameraDetect;
    Show(on);
    if (!on)
        return;
    bool lost = GameManager::I && GameManager::I->IsGameLose();
    bool hidden = MainChar::Instance && MainChar::Instance->m_isHidden;
    m_dangerous = !lost && !hidden;
    hh::Color tint = m_dangerous ? dangerColor : safeColor;
    if (spot)
        spot->material().color = {tint.r, tint.g, tint.b, spot->material().color.a};
    // The marker floats a little above the ground; the beam's foot lies on it.
    hh::Vector3 ground = cam->m_objCameraDetect->transform().position();
    Rebuild(cam->m_objPointRay->transform().position(), ground, tint);
}

void SecurityCameraBeam::Spotted() {
    if (AudioManager* audio = spotSound.empty() ? nullptr : AudioManager::I())
        audio->PlayLoop(spotSound, 1);
}

void SecurityCameraBeam::Show(bool on) {
    m_shown = on;
    if (!on)
        m_dangerous = false;
    if (beam)
        if (auto* r = beam->GetComponent<hh::Renderer>())
            r->set_enabled(on);
    if (spot)
        spot->set_enabled(on);
}

void SecurityCameraBeam::Rebuild(hh::Vector3 lens, hh::Vector3 ground, hh::Color tint) {
    if (!beam)
        return;
    bool fresh = !m_mesh;
    if (fresh) {
        m_mesh = std::make_shared<hh::Mesh>();
        beam->SetMesh(m_mesh);
        m_verts.resize(kSides * 2);
    }
    // Each side has its own lens vertex, so the colour fades from a bright lens to a faint foot.
    const hh::Transform& space = beam->transform();
    hh::Vector3 lensLocal = space.InverseTransformPoint(lens);
    for (int i = 0; i < kSides; ++i) {
        float a = static_cast<float>(i) / kSides * 2.0f * hh::Mathf::PI;
        hh::Vector3 foot = ground + hh::Vector3{std::cos(a) * radius, 0, std::sin(a) * radius};
        m_verts[static_cast<size_t>(2 * i)] = lensLocal;
        m_verts[static_cast<size_t>(2 * i + 1)] = space.InverseTransformPoint(foot);
    }
    m_mesh->AssignVertices(m_verts);
    if (fresh) {
        std::vector<int> tris;
        for (int i = 0; i < kSides; ++i) {
            int j = (i + 1) % kSides;
            tris.insert(tris.end(), {2 * i, 2 * i + 1, 2 * j + 1});
        }
        m_mesh->SetTriangles(std::move(tris));
        m_colors.resize(kSides * 2);
    }
    // Colours change only with the tint (hidden in a drum, the game lost), and then into the
    // storage the mesh has: no frame allocates once the beam is built.
    if (fresh || !(tint == m_tint)) {
        m_tint = tint;
        for (int i = 0; i < kSides; ++i) {
            m_colors[static_cast<size_t>(2 * i)] = {tint.r, tint.g, tint.b, 0.5f};
            m_colors[static_cast<size_t>(2 * i + 1)] = {tint.r, tint.g, tint.b, 0.1f};
        }
        m_mesh->AssignColors(m_colors);
    }
}
