#pragma once
// The streets of a grid city, for finding a way along them: avenues run
// north-south at each x of `columns`, streets east-west at each z of
// `rows`, each from the first grid line to the last, `halfWidth` metres
// either side of its centre line. The city generator writes it beside the
// city it builds.
//
//   std::vector<Vec2> way = roads.route({car.x, car.z}, {goal.x, goal.z});
//   float left = RoadNetwork::length(way);
//
// A route starts and ends at the road points nearest to its two ends and
// runs along the centre lines between them, the shortest way.
#include "platform/core/Component.h"

#include <vector>

namespace pr {

class RoadNetwork : public Component {
public:
    std::vector<float> columns;  // x of each avenue, west to east
    std::vector<float> rows;     // z of each street, south to north
    float halfWidth = 10;        // kerb to centre line

    // Points (x, z) from the road nearest `from` to the road nearest `to`;
    // empty without any road.
    std::vector<Vec2> route(Vec2 from, Vec2 to) const;
    // The centre-line point nearest `p`.
    Vec2 nearestRoadPoint(Vec2 p) const;
    bool onRoad(Vec2 p) const;
    static float length(const std::vector<Vec2>& points);

private:
    struct Place;
    Place place(Vec2 p) const;
};

} // namespace pr
