/*
 * Finds points and shortest ways on a grid of straight roads. Each value in columns is the x of a
 * road along z, each value in rows the z of a road along x, and both must ascend. Junctions are
 * numbered c + r * width, and this numbering ties the ends of a Place to the search in route().
 */
#include "platform/minimap/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pr {

PR_COMPONENT(RoadNetwork) {
    t.field("columns", &RoadNetwork::columns);
    t.field("rows", &RoadNetwork::rows);
    t.field("halfWidth", &RoadNetwork::halfWidth);
}

// A point on a centre line and the two junctions at the ends of its stretch.
struct RoadNetwork::Place {
    Vec2 point{0.0f};
    int ends[2] = {0, 0};
};

namespace {
// The index i of the stretch lines[i]..lines[i + 1] holding v.
int stretchOf(const std::vector<float>& lines, float v) {
    const auto above = std::upper_bound(lines.begin(), lines.end(), v);
    return std::clamp(static_cast<int>(above - lines.begin()) - 1, 0, static_cast<int>(lines.size()) - 2);
}
} // namespace

// Tries the closest point on each road and keeps the nearest; on a tie the first one tried stays,
// columns before rows. Callers check for two columns and two rows beforehand.
RoadNetwork::Place RoadNetwork::place(Vec2 p) const {
    const int width = static_cast<int>(columns.size());
    const auto node = [width](int c, int r) { return c + r * width; };
    Place best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](Vec2 candidate, int a, int b) {
        const float d = glm::distance(candidate, p);
        if (d >= bestDistance) return;
        bestDistance = d;
        best.point = candidate;
        best.ends[0] = a;
        best.ends[1] = b;
    };
    for (int c = 0; c < width; ++c) {
        const float z = std::clamp(p.y, rows.front(), rows.back());
        const int r = stretchOf(rows, z);
        consider({columns[c], z}, node(c, r), node(c, r + 1));
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const float x = std::clamp(p.x, columns.front(), columns.back());
        const int c = stretchOf(columns, x);
        consider({x, rows[r]}, node(c, r), node(c + 1, r));
    }
    return best;
}

Vec2 RoadNetwork::nearestRoadPoint(Vec2 p) const {
    if (columns.size() < 2 || rows.size() < 2) return p;
    return place(p).point;
}

bool RoadNetwork::onRoad(Vec2 p) const {
    if (columns.size() < 2 || rows.size() < 2) return false;
    return glm::distance(place(p).point, p) <= halfWidth;
}

float RoadNetwork::length(const std::vector<Vec2>& points) {
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    return total;
}

// Snaps both points to the roads, then returns the way from one snapped point to the other,
// without the stretches from the raw points to the road. A grid too small for a stretch gives an
// empty way.
std::vector<Vec2> RoadNetwork::route(Vec2 from, Vec2 to) const {
    if (columns.size() < 2 || rows.size() < 2) return {};
    const Place start = place(from), goal = place(to);
    const int width = static_cast<int>(columns.size());
    const auto junction = [&](int n) { return Vec2(columns[n % width], rows[n / width]); };
    const auto sameStretch = [&] {
        return std::minmax(start.ends[0], start.ends[1]) == std::minmax(goal.ends[0], goal.ends[1]);
    };
    // No junction lies between the two points, and a search would detour through one.
    if (sameStretch()) return {start.point, goal.point};

    // Dijkstra over the junctions, entered from the start's stretch.
    const int count = width * static_cast<int>(rows.size());
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    std::vector<int> previous(count, -1);
    std::vector<bool> done(count, false);
    // Both ends are seeded: 30 m along a 100 m stretch they start at 30 and 70. Their previous
    // stays -1, which ends the walk back.
    for (int end : start.ends) cost[end] = std::min(cost[end], glm::distance(start.point, junction(end)));
    for (;;) {
        int n = -1;
        // A plain scan for the cheapest open junction, so the work grows with the square of the
        // junction count; the minimap runs this every frame while it has a goal.
        for (int i = 0; i < count; ++i)
            if (!done[i] && std::isfinite(cost[i]) && (n < 0 || cost[i] < cost[n])) n = i;
        if (n < 0) break;
        done[n] = true;
        const int c = n % width, r = n / width;
        const int neighbours[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& [nc, nr] : neighbours) {
            if (nc < 0 || nc >= width || nr < 0 || nr >= static_cast<int>(rows.size())) continue;
            const int m = nc + nr * width;
            const float through = cost[n] + glm::distance(junction(n), junction(m));
            if (through < cost[m]) {
                cost[m] = through;
                previous[m] = n;
            }
        }
    }
    // Leave by whichever end of the goal's stretch is nearer in all.
    const auto total = [&](int end) { return cost[end] + glm::distance(junction(end), goal.point); };
    const int last = total(goal.ends[0]) <= total(goal.ends[1]) ? goal.ends[0] : goal.ends[1];
    std::vector<Vec2> way{goal.point};
    // Followed from the goal back to the start, hence the reversal below.
    for (int n = last; n >= 0; n = previous[n]) way.push_back(junction(n));
    way.push_back(start.point);
    std::reverse(way.begin(), way.end());
    // A start or a goal right on a junction adds no second point there.
    way.erase(std::unique(way.begin(), way.end()), way.end());
    return way;
}

} // namespace pr
