#include "engine/ui/FontMetrics.h"

#include "engine/ui/Layout.h"

namespace engine {

namespace {
const FixedAdvanceFontMetrics g_defaultMetrics;
const FontMetrics* g_metrics = nullptr;
} // namespace

const FontMetrics& FontMetrics::Current() {
    return g_metrics ? *g_metrics : g_defaultMetrics;
}
void FontMetrics::SetCurrent(const FontMetrics* metrics) {
    g_metrics = metrics;
    LayoutRebuilder::MarkLayoutDirty(); // every text may measure differently now
}

} // namespace engine
