#include "engine/analysis/Stations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/StationTable.h"

namespace kelvara::engine {

using calc::kStationTolerance;

calc::Segment SegmentAfter(std::span<const Station> stations, std::size_t s) {
    const Station& a = stations[s];
    const Station& b = stations[s + 1];
    calc::Segment g;
    g.length = b.x - a.x;
    g.axialForce = a.axialStart;
    g.shear = a.shearStart;
    g.moment = a.momentStart;
    g.load = a.loadStart;
    g.couple = a.coupleStart;
    g.axialLoad = a.axialLoadStart;
    g.loadChange = b.loadEnd - a.loadStart;
    g.coupleChange = b.coupleEnd - a.coupleStart;
    g.axialLoadChange = b.axialLoadEnd - a.axialLoadStart;
    return g;
}

namespace {

// Point loads are kept this far from the ends of the member, so that the
// concentrated reaction and the load never share a station.
constexpr double kPointLoadEndOffset = 0.001;

double PointLoadPosition(double x, double length) {
    // A member too short to keep the offset at both ends carries the load at
    // its middle rather than outside itself.
    if (length <= 2 * kPointLoadEndOffset) return length / 2;
    return std::min(std::max(x, kPointLoadEndOffset), length - kPointLoadEndOffset);
}

using Mark = StationWorkspace::Mark;

// Turns the marks into sorted stations. Each mark, taken in insertion order,
// uses the nearest earlier station within the tolerance or becomes a station
// itself. Marks further apart than the tolerance never interact, so only
// runs of close marks need the insertion order; the rest is one sort.
void ResolveStations(StationWorkspace& ws, std::vector<Station>& stations) {
    std::vector<Mark>& marks = ws.marks;
    const int n = static_cast<int>(marks.size());
    ws.sorted.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ws.sorted[i] = i;
    std::sort(ws.sorted.begin(), ws.sorted.end(), [&](int a, int b) {
        return marks[a].x < marks[b].x || (marks[a].x == marks[b].x && marks[a].order < marks[b].order);
    });
    ws.stationOfId.clear();
    stations.clear();
    const auto newStation = [&](double x) {
        ws.stationOfId.push_back(static_cast<int>(stations.size()));
        Station s;
        s.x = x;
        stations.push_back(s);
        return static_cast<int>(ws.stationOfId.size()) - 1;
    };
    for (int b = 0, e = 0; b < n; b = e) {
        e = b + 1;
        while (e < n && marks[ws.sorted[e]].x - marks[ws.sorted[e - 1]].x <= kStationTolerance) ++e;
        if (e - b == 1) {
            marks[ws.sorted[b]].station = newStation(marks[ws.sorted[b]].x);
            continue;
        }
        std::sort(ws.sorted.begin() + b, ws.sorted.begin() + e,
                  [&](int p, int q) { return marks[p].order < marks[q].order; });
        ws.created.clear();
        ws.createdIds.clear();
        for (int k = b; k < e; ++k) {
            Mark& m = marks[ws.sorted[k]];
            int best = -1;
            double bestDistance = std::numeric_limits<double>::infinity();
            for (std::size_t j = 0; j < ws.created.size(); ++j) {
                const double d = std::fabs(m.x - ws.created[j]);
                if (d <= kStationTolerance && d < bestDistance) {
                    best = static_cast<int>(j);
                    bestDistance = d;
                }
            }
            if (best >= 0) {
                m.station = ws.createdIds[best];
            } else {
                m.station = static_cast<int>(ws.stationOfId.size());
                ws.stationOfId.push_back(-1);
                ws.created.push_back(m.x);
                ws.createdIds.push_back(m.station);
            }
        }
        // The stations of the run, in order of position.
        const std::size_t first = ws.created.size();
        for (std::size_t j = 0; j < first; ++j) ws.createdIds.push_back(static_cast<int>(j));
        std::sort(ws.createdIds.begin() + static_cast<std::ptrdiff_t>(first), ws.createdIds.end(),
                  [&](int p, int q) { return ws.created[p] < ws.created[q]; });
        for (std::size_t j = first; j < ws.createdIds.size(); ++j) {
            const int local = ws.createdIds[j];
            ws.stationOfId[ws.createdIds[local]] = static_cast<int>(stations.size());
            Station s;
            s.x = ws.created[local];
            stations.push_back(s);
        }
    }
    for (Mark& m : marks) m.station = ws.stationOfId[m.station];
}

void AddPiece(std::vector<Station>& stations, int i1, int i2, const MemberLoad& load, double f) {
    if (i1 >= i2) return;  // both ends fell on one station: nothing between them
    const double w1 = load.w1 * f;
    const double w2 = load.w2 * f;
    const double slope = (w2 - w1) / (load.x2 - load.x1);
    stations[i1].loadStart += w1;
    stations[i2].loadEnd += w2;
    for (int i = i1 + 1; i < i2; ++i) {
        const double w = w1 + slope * (stations[i].x - load.x1);
        stations[i].loadEnd += w;
        stations[i].loadStart += w;
    }
}

// Inserts a station where the intensity held in (end, start) changes sign
// inside a segment, with that intensity zero on both sides and the others
// interpolated.
void InsertSignChanges(std::vector<Station>& stations, std::vector<Station>& out, double Station::*end,
                       double Station::*start) {
    out.clear();
    for (std::size_t s = 0; s < stations.size(); ++s) {
        out.push_back(stations[s]);
        if (s + 1 == stations.size()) break;
        const Station& a = stations[s];
        const Station& b = stations[s + 1];
        const double w1 = a.*start;
        const double w2 = b.*end;
        if (!((w1 > 0.0 && w2 < 0.0) || (w1 < 0.0 && w2 > 0.0))) continue;
        const double t = w1 / (w1 - w2);
        const double x = a.x + t * (b.x - a.x);
        if (!(x > a.x && x < b.x)) continue;
        Station z;
        z.x = x;
        const auto lerp = [t](double p, double q) { return p + t * (q - p); };
        z.loadEnd = z.loadStart = lerp(a.loadStart, b.loadEnd);
        z.coupleEnd = z.coupleStart = lerp(a.coupleStart, b.coupleEnd);
        z.axialLoadEnd = z.axialLoadStart = lerp(a.axialLoadStart, b.axialLoadEnd);
        z.*end = 0.0;
        z.*start = 0.0;
        out.push_back(z);
    }
    stations.swap(out);
}

void Walk(std::vector<Station>& stations, const EndForces& ends) {
    Station& first = stations.front();
    first.axialStart = -ends.axialLeft;
    first.shearStart = ends.shearLeft;
    first.momentStart = -ends.momentLeft;
    const std::size_t last = stations.size() - 1;
    for (std::size_t s = 0; s < last; ++s) {
        Station& next = stations[s + 1];
        if (s + 1 == last) {
            next.axialEnd = ends.axialRight;
            next.shearEnd = -ends.shearRight;
            next.momentEnd = ends.momentRight;
            break;
        }
        const calc::Segment g = SegmentAfter(stations, s);
        next.axialEnd = g.AxialForceAt(g.length);
        next.shearEnd = g.ShearAt(g.length);
        next.momentEnd = g.MomentAt(g.length);
        next.axialStart = next.axialEnd + next.pointAxial;
        next.shearStart = next.shearEnd + next.pointForce;
        next.momentStart = next.momentEnd + next.pointCouple;
    }
}

}  // namespace

void BuildStations(double length, std::span<const FactoredLoad> loads, const EndForces& ends,
                   StationWorkspace& ws, std::vector<Station>& stations) {
    ws.marks.clear();
    int order = 0;
    const auto mark = [&](double x) { ws.marks.push_back({x, order++, -1}); };
    mark(0.0);
    mark(length);
    for (const FactoredLoad& f : loads) {
        if (f.load->kind == MemberLoad::Kind::Point) {
            mark(PointLoadPosition(f.load->x1, length));
        } else {
            mark(f.load->x1);
            mark(f.load->x2);
        }
    }
    ResolveStations(ws, stations);

    std::size_t k = 2;
    for (const FactoredLoad& f : loads) {
        if (f.load->kind == MemberLoad::Kind::Point) {
            stations[ws.marks[k++].station].pointForce += f.load->w1 * f.factor;
        } else {
            AddPiece(stations, ws.marks[k].station, ws.marks[k + 1].station, *f.load, f.factor);
            k += 2;
        }
    }
    InsertSignChanges(stations, ws.scratch, &Station::loadEnd, &Station::loadStart);
    InsertSignChanges(stations, ws.scratch, &Station::coupleEnd, &Station::coupleStart);
    Walk(stations, ends);
}

}  // namespace kelvara::engine
