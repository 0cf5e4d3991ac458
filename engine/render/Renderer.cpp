#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
uint64_t g_nextSerial = 1;
}

Renderer::Renderer() : m_serial(g_nextSerial++) {}

Renderer::~Renderer() {
    // Normally OnDisable took it out already; a component freed without it must not stay listed.
    if (m_systemIndex >= 0)
        if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Base<Behaviour>()
        .Property<int>("sortingLayer", &Renderer::sortingLayer, &Renderer::SetSortingLayer)
        .Property<int>("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
}

bool Renderer::isVisible() const { return Camera::IsVisibleToAnyCamera(*this); }

void Renderer::OnEnable() { RenderSystem::Get().Add(this); }

void Renderer::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

} // namespace eng
