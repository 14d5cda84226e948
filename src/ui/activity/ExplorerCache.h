#pragma once

#include "app/ExplorerState.h"
#include "ui/activity/ExplorerDataKey.h"
#include "ui/activity/ExplorerOutput.h"

#include <functional>
#include <optional>

namespace tallyro::ui {

// One explorer's memo of its last output, so that repainting, resizing and unrelated model
// changes never refilter the day. It holds one entry: any other key computes anew.
class ExplorerCache {
public:
    struct Key {
        ExplorerDataKey dataKey;
        app::ExplorerState state;

        bool operator==(const Key &) const = default;
    };

    // The stored output when `key` equals the stored key; otherwise runs `compute` once and
    // keeps its result under `key`.
    const ExplorerOutput &output(const Key &key, const std::function<ExplorerOutput()> &compute);

private:
    std::optional<Key> m_key;
    ExplorerOutput m_output;
};

} // namespace tallyro::ui
