#include "engine/analysis/EndForces.h"

namespace kelvara::engine {

EndForces& EndForces::operator+=(const EndForces& o) {
    axialLeft += o.axialLeft;
    shearLeft += o.shearLeft;
    momentLeft += o.momentLeft;
    axialRight += o.axialRight;
    shearRight += o.shearRight;
    momentRight += o.momentRight;
    return *this;
}

EndForces EndForces::operator*(double f) const {
    return {axialLeft * f, shearLeft * f, momentLeft * f, axialRight * f, shearRight * f, momentRight * f};
}

namespace {

// Fixed-end forces of an upward force q at x, per unit of q.
EndForces PointInfluence(double L, double x) {
    const double a = x;
    const double b = L - x;
    const double L2 = L * L;
    const double L3 = L2 * L;
    EndForces f;
    f.shearLeft = -b * b * (3 * a + b) / L3;
    f.momentLeft = -a * b * b / L2;
    f.shearRight = -a * a * (a + 3 * b) / L3;
    f.momentRight = a * a * b / L2;
    return f;
}

}  // namespace

EndForces FixedEndForces(double length, const MemberLoad& load) {
    if (load.kind == MemberLoad::Kind::Point) return PointInfluence(length, load.x1) * load.w1;
    // A distributed load gives the integral of the point influence times the
    // intensity over its length. The integrand is a polynomial of degree 4
    // (a cubic influence times a linear intensity), which Boole's rule on
    // five equally spaced points integrates exactly.
    constexpr std::array<double, 5> kWeights = {7.0, 32.0, 12.0, 32.0, 7.0};
    const double h = (load.x2 - load.x1) / 4;
    EndForces sum;
    for (int k = 0; k < 5; ++k) {
        const double x = k == 4 ? load.x2 : load.x1 + k * h;
        const double w = load.w1 + (load.w2 - load.w1) * k / 4.0;
        sum += PointInfluence(length, x) * (w * kWeights[k]);
    }
    return sum * (2 * h / 45);
}

CombinationMatrix ServiceMatrix(const BeamModel& model) {
    CombinationMatrix m;
    m.combinationCount = model.loadCombinationCount;
    m.caseCount = model.loadCaseCount;
    for (int c = 0; c < m.combinationCount; ++c)
        for (int i = 0; i < m.caseCount; ++i) m.factor[c][i] = model.loadFactor[c][i] != 0.0 ? 1.0 : 0.0;
    return m;
}

CombinationMatrix FactoredMatrix(const BeamModel& model) {
    CombinationMatrix m;
    m.combinationCount = model.loadCombinationCount;
    m.caseCount = model.loadCaseCount;
    for (int c = 0; c < m.combinationCount; ++c)
        for (int i = 0; i < m.caseCount; ++i) m.factor[c][i] = model.loadFactor[c][i];
    return m;
}

namespace {

enum class End { Left, Right };

// Changes the end moment at one end by dM (member-end convention) with its
// companions: a fixed other end takes half of it, and the shears restore
// moment equilibrium.
void ChangeEndMoment(EndForces& f, End end, double dM, bool otherEndFixed, double L) {
    const double carry = otherEndFixed ? 0.5 : 0.0;
    if (end == End::Left) {
        f.momentLeft += dM;
        f.momentRight += carry * dM;
    } else {
        f.momentRight += dM;
        f.momentLeft += carry * dM;
    }
    f.shearLeft += dM * (1 + carry) / L;
    f.shearRight -= dM * (1 + carry) / L;
}

std::vector<EndForces> MemberCombinationForces(const BeamModel& model, int span, const CombinationMatrix& matrix) {
    const MemberModel& member = model.members[span];
    std::array<EndForces, kCaseSlots> perCase{};
    for (int i = 0; i < matrix.caseCount; ++i)
        for (const MemberLoad& load : member.loads[i]) perCase[i] += FixedEndForces(member.length, load);
    std::vector<EndForces> forces(static_cast<std::size_t>(matrix.combinationCount));
    for (int c = 0; c < matrix.combinationCount; ++c) {
        if (!model.InUse(c)) continue;
        for (int i = 0; i < matrix.caseCount; ++i)
            if (matrix.factor[c][i] != 0.0) forces[c] += perCase[i] * matrix.factor[c][i];
    }
    return forces;
}

}  // namespace

std::array<std::vector<EndForces>, kSpanCount> CombinationEndForces(const BeamModel& model,
                                                                   const CombinationMatrix& matrix) {
    std::array<std::vector<EndForces>, kSpanCount> result;
    for (int span : {kRightCantilever, kLeftCantilever, kMainSpan}) {
        const MemberModel& member = model.members[span];
        if (!member.exists) continue;
        std::vector<EndForces> forces = MemberCombinationForces(model, span, matrix);
        const double L = member.length;
        for (int c = 0; c < matrix.combinationCount; ++c) {
            if (!model.InUse(c)) continue;
            EndForces& f = forces[c];
            if (span == kLeftCantilever) {  // free tip at the left end
                f.momentRight += f.momentLeft - L * f.shearLeft;
                f.shearRight += f.shearLeft;
                f.shearLeft = 0.0;
                f.momentLeft = 0.0;
            } else if (span == kRightCantilever) {  // free tip at the right end
                f.momentLeft += f.momentRight + L * f.shearRight;
                f.shearLeft += f.shearRight;
                f.shearRight = 0.0;
                f.momentRight = 0.0;
            } else {
                if (!model.leftFixed) {
                    ChangeEndMoment(f, End::Left, -f.momentLeft, model.rightFixed, L);
                    if (model.members[kLeftCantilever].exists) {
                        ChangeEndMoment(f, End::Left, -result[kLeftCantilever][c].momentRight, model.rightFixed, L);
                    } else {
                        for (int i = 0; i < matrix.caseCount; ++i)
                            if (matrix.factor[c][i] != 0.0 && model.endMomentLeft[i] != 0.0)
                                ChangeEndMoment(f, End::Left, -matrix.factor[c][i] * model.endMomentLeft[i],
                                                model.rightFixed, L);
                    }
                }
                if (!model.rightFixed) {
                    ChangeEndMoment(f, End::Right, -f.momentRight, model.leftFixed, L);
                    if (model.members[kRightCantilever].exists) {
                        ChangeEndMoment(f, End::Right, -result[kRightCantilever][c].momentLeft, model.leftFixed, L);
                    } else {
                        for (int i = 0; i < matrix.caseCount; ++i)
                            if (matrix.factor[c][i] != 0.0 && model.endMomentRight[i] != 0.0)
                                ChangeEndMoment(f, End::Right, matrix.factor[c][i] * model.endMomentRight[i],
                                                model.leftFixed, L);
                    }
                }
            }
        }
        result[span] = std::move(forces);
    }
    return result;
}

}  // namespace kelvara::engine
