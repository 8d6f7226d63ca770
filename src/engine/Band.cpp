/*
 * Looks up a band's components by name, searching depth-first into regions' children and
 * sub-reports' detail bands, and finds a band's first sub-report.
 */
#include "engine/Band.h"

#include "engine/Components.h"

namespace koru::engine {

namespace {
Component* findIn(const std::vector<std::unique_ptr<Component>>& components, const QString& name) {
    for (const auto& component : components) {
        // The first match in band order wins, and each component is tested before anything it
        // contains.
        if (component->name() == name) return component.get();
        if (auto* region = dynamic_cast<Region*>(component.get()))
            if (Component* found = findIn(region->children(), name)) return found;
        if (auto* sub = dynamic_cast<SubReport*>(component.get()))
            if (Component* found = sub->detail().find(name)) return found;
    }
    return nullptr;
}
}  // namespace

Component* Band::find(const QString& name) const { return findIn(components_, name); }

SubReport* Band::subReport() const {
    for (const auto& component : components_)
        if (auto* sub = dynamic_cast<SubReport*>(component.get())) return sub;
    return nullptr;
}

}  // namespace koru::engine
