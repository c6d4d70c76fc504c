#!/usr/bin/env python3
"""Writes the maximal project the whole-process benchmarks design: every load
slot of the five cases on a 40 ft span with two 10 ft cantilevers (450
loads), 15 load combinations, a 28 x 18 in section. Usage:
maximal_project.py OUT.kvr"""
import sys

def main(out):
    lines = ["Version = 2.3", "*****UNITS*****"]
    for key, value in [("Span & Loads Length", "Ft"), ("Span & Loads Force", "K"),
                       ("Yield Stress Force", "Lb"), ("Yield Stress Length", "In"),
                       ("Weight Density Force", "Lb"), ("Weight Density Length", "Ft"),
                       ("Width / Depth Length", "In"), ("Displacement Length", "In"),
                       ("Shear & Moment Force", "K"), ("Shear & Moment Length", "Ft"),
                       ("Stresses Force", "Lb"), ("Stresses Length", "In")]:
        lines.append(f"{key} = {value}")
    lines += ["*****SPAN DATA*****", "Main Span Length = 40", "Left Cantilever Length = 10",
              "Right Cantilever Length = 10", "Left Support Width = 12", "Right Support Width = 12",
              "*****DESIGN OPTIONS*****", "Live Load Defl. Ratio = 360", "Total Load Defl. Ratio = 240",
              "Clear Cover Top = 1.5", "Clear Cover Bottom = 1.5", "Clear Cover Side = 1.5",
              "Check Crack Control = Y", "Type = B", "Stirrup Size = #4", "Number of Stirrup Legs = 2",
              "Allow Cuts in Tension Zone = Y", "Concrete Strength = 4000", "Flex Steel Yield = 60000",
              "Shear Steel Yield = 60000", "Epoxy Coated Bars = N", "Lightweight Concrete = N",
              "Tensile Strength = 0", "Concrete Density = 150", "*****MOMENT LOADS*****"]
    lengths = [40.0, 10.0, 10.0]  # ft
    fmt = lambda v: f"{v:.6g}"

    def head(span, number, case, text):
        return [f"Span Number = {span}", f"Load Number = {number}", f"Load Case = {case}",
                f"Load Description = {text} {span}-{case}-{number}"]

    lines.append("*****UNIFORM LOADS*****")
    for span in range(3):
        L = lengths[span]
        for c in range(5):
            for s in range(10):
                t = (s + 1 + 0.37 * c) / 12.0
                lines += head(span, s + 1, c, "Uniform")
                lines += [f"Dist To Begin = {fmt(L * t * 0.5)}", f"Dist To End = {fmt(L * (0.5 + t * 0.45))}",
                          f"Uniform Load = {fmt((-2 - 0.2 * s - 0.2 * c) * 6 / 1000)}"]
    lines.append("*****CONCENTRATED LOADS*****")
    for span in range(3):
        L = lengths[span]
        for c in range(5):
            for s in range(10):
                t = (s + 1 + 0.37 * c) / 12.0
                clear = 0.2 + 0.6 * t if span == 0 else (0.4 * t if span == 1 else 1.0 - 0.4 * t)
                lines += head(span, s + 1, c, "Point")
                lines += [f"Dist To Load = {fmt(L * clear)}", f"Concentrated Load = {fmt(-0.05 * (s + 1))}"]
    lines.append("*****LINEAR LOADS*****")
    for span in range(3):
        L = lengths[span]
        for c in range(5):
            for s in range(5):
                t = (s + 1 + 0.29 * c) / 7.0
                lines += head(span, s + 1, c, "Linear")
                lines += [f"Dist To Begin = {fmt(L * t * 0.4)}", f"Dist To End = {fmt(L * (0.4 + t * 0.55))}",
                          f"Load At Begin = {fmt((3.0 - 0.8 * s) * 0.012)}",
                          f"Load At End = {fmt((-5.0 + 0.6 * c) * 0.012)}"]
    lines.append("*****TRIANGULAR LOADS*****")
    for span in range(3):
        L = lengths[span]
        for c in range(5):
            for s in range(5):
                t = (s + 1 + 0.29 * c) / 7.0
                lines += head(span, s + 1, c, "Triangular")
                lines += [f"Dist To Begin = {fmt(L * t * 0.3)}", f"Dist To End = {fmt(L * (0.65 + t * 0.3))}",
                          f"Dist To Peak = {fmt(L * (0.3 + t * 0.3))}",
                          f"Peak Load = {fmt((-6.0 if s % 2 == 0 else 2.4) * 0.012)}"]
    lines.append("*****LOAD COMBINATIONS*****")
    cases = ["Dead", "1", "2", "3", "4"]
    for comb in range(15):
        for c in range(5):
            factor = 0.0 if (comb + c) % 3 == 0 else 1.0 + 0.1 * c
            if comb == 0 and c == 0:
                factor = 1.4
            lines += [f"Load Combination ID = {'Dead' if comb == 0 else comb}", f"Load Case ID = {cases[c]}",
                      f"Load Value = {fmt(factor)}", f"Deflection Check = {'Y' if comb < 4 else 'N'}"]
    lines += ["*****JOB INFORMATION*****", "Job ID = BENCH", "Beam ID = MAX-1",
              "Beam Description = Every load slot", "Designed By = Bench",
              "*****BEAM DESIGN INFORMATION*****", "Beam Type = 0", "Left Haunch = 0", "Right Haunch = 0",
              "Total Depth at Mid-Span = 28", "Top Width at Mid-Span = 18", "Flange Height at Mid-Span = 0",
              "Bottom Width at Mid-Span = 18", "Start Location at Left Support = 0",
              "Total Depth at Left Support = 28", "Bottom Width at Left Support = 18",
              "Start Location at Right Support = 0", "Total Depth at Right Support = 28",
              "Bottom Width at Right Support = 18", "*****CANTILEVER DESIGN INFORMATION*****",
              "Total Depth at Left Cantilever = 28", "Bottom Width at Left Cantilever = 18",
              "Total Depth at Right Cantilever = 28", "Bottom Width at Right Cantilever = 18"]
    with open(out, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("utf-16-le"))

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
