/*
 * Starts a renderer on the Default layer; the layer is stored as a number, not as its name.
 */
#include "engine/render/renderer.h"

#include "engine/render/sorting_layers.h"

namespace engine {

Renderer::Renderer(RenderSpace space)
    : Member(this), sortingLayer(SortingLayers::DefaultValue()), space_(space) {}

void Renderer::SetSortingLayer(std::string_view name) {
    sortingLayer = SortingLayers::ValueOf(name);
}

}  // namespace engine
