#pragma once

#include <string>
#include <vector>

namespace hh {

// One problem found in a data file: where (file and JSON pointer) and what.
struct LoadError {
    std::string file;
    std::string pointer;
    std::string message;
    std::string Format() const { return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message; }
};

// Collects every problem of a load instead of stopping at the first.
class LoadErrors {
public:
    void Add(std::string file, std::string pointer, std::string message) {
        m_errors.push_back({std::move(file), std::move(pointer), std::move(message)});
    }
    bool empty() const { return m_errors.empty(); }
    size_t size() const { return m_errors.size(); }
    const std::vector<LoadError>& all() const { return m_errors; }
    void Append(const LoadErrors& other) {
        m_errors.insert(m_errors.end(), other.m_errors.begin(), other.m_errors.end());
    }
    void Clear() { m_errors.clear(); }

private:
    std::vector<LoadError> m_errors;
};

// "did you mean" helper: the closest candidate within a small edit distance, or "".
std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates);
// " (did you mean \"x\"?)" or "".
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);

} // namespace hh
