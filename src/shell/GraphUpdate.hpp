#pragma once

namespace Quorvalette {

/// What a change asks of the measure page's graphs.
enum class GraphUpdate {
    /// The line graph, and the bars while the page is shown.
    Redraw,
    /// The line graph, and the shown measurements' CalculationValues on whatever page; no bars.
    RecalculateOnly,
};

}  // namespace Quorvalette
