/*
 * Keeps the list of enabled mesh renderers and checks materials before they are stored. Each
 * renderer holds its own index in that list, -1 while unlisted, so it can leave without a search.
 */
#include <Engine/Rendering/MeshRenderer.h>

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

bool IsFinite(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

void CheckMaterial(const Material& m) {
    // Finiteness is tested first because comparisons with NaN are false and would let it through.
    if (!IsFinite(m.color) || glm::any(glm::lessThan(m.color, Color(0.f))) ||
        glm::any(glm::greaterThan(m.color, Color(1.f))))
        throw std::invalid_argument("A material colour must have every channel between 0 and 1");
    if (!IsFinite(m.emission) || glm::any(glm::lessThan(m.emission, Color(0.f))))
        throw std::invalid_argument("A material emission must be finite and not negative");
}

}  // namespace

MeshRenderer::~MeshRenderer() { Forget(); }

void MeshRenderer::SetMaterial(Material value) {
    CheckMaterial(value);
    material_ = std::move(value);
}

void MeshRenderer::SetColor(Color value) {
    // Changes a copy, so a rejected colour leaves material_ as it was.
    Material changed = material_;
    changed.color = value;
    SetMaterial(std::move(changed));
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Enabled(); }

void MeshRenderer::OnEnable() {
    if (listIndex_ >= 0) return;
    auto& list = Enabled();
    listIndex_ = static_cast<std::ptrdiff_t>(list.size());
    list.push_back(this);
}

void MeshRenderer::OnDisable() { Forget(); }

void MeshRenderer::Forget() {
    if (listIndex_ < 0) return;
    auto& list = Enabled();
    // The last renderer fills the gap, so order is not kept: taking B from A, B, C, D leaves A, D,
    // C, with D at index 1.
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    // Must come last: when this is the last renderer, the swap writes its old index back.
    listIndex_ = -1;
}

}  // namespace Engine
