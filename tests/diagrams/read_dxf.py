"""Reads DXF files with ezdxf and prints, per file, one line:
path, LINE count, TEXT count, the layers used (comma separated), the first text,
the entity colours used (comma separated, in increasing order).
Exits with 1 when a file cannot be read or its audit reports errors."""
import sys

import ezdxf

status = 0
for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:  # a file a CAD program would refuse
        print(f"{path}\tunreadable: {error}")
        status = 1
        continue
    auditor = doc.audit()
    if auditor.has_errors:
        print(f"{path}\taudit errors: {[str(e.message) for e in auditor.errors]}")
        status = 1
        continue
    msp = doc.modelspace()
    lines = msp.query("LINE")
    texts = msp.query("TEXT")
    layers = sorted({e.dxf.layer for e in msp})
    title = texts[0].dxf.text if len(texts) else ""
    colours = sorted({e.dxf.color for e in msp})
    print(f"{path}\t{len(lines)}\t{len(texts)}\t{','.join(layers)}\t{title}\t{','.join(map(str, colours))}")
sys.exit(status)
