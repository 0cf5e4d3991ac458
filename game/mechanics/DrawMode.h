#pragma once

// How the common pencil level judges a stroke.
enum class DrawMode {
    // Touches the start region and the end region, in any order.
    StartToEnd = 0,
    // Lies wholly inside the area and is big enough.
    ClosedInArea = 1,
    // Comes near every link point.
    LinkAllPoints = 2,
    // Accepts no stroke.
    StartToEndInArea = 3,
};
