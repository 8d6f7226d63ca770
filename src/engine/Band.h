#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Length.h"

namespace koru::engine {

class SubReport;

// A horizontal strip of a report: page header, column header, detail, column footer,
// page footer, or the detail of a sub-report. A fixed band always takes its height; a
// dynamic band grows with the sub-report it holds.
class Band {
public:
    Band() = default;
    Band(Band&&) = default;
    Band& operator=(Band&&) = default;

    Length height() const { return height_; }
    void setHeight(Length height) { height_ = height; }
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }

    // Adds a component and returns the band's own copy of it, for further settings.
    template <class T>
    T& add(T component) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::move(component));
        T& added = *owned;
        components_.push_back(std::move(owned));
        return added;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The component of that name in this band, its regions and its sub-reports; null if none.
    Component* find(const QString& name) const;
    // The sub-report of this band, if it has one.
    SubReport* subReport() const;

    // Raised once per band printed, after the pipeline has moved to the band's row and
    // before the band is laid out.
    std::function<void()> beforePrint;

private:
    Length height_;
    bool dynamic_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace koru::engine
