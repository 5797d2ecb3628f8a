#!/usr/bin/env python3
"""blkvcvt on a copy of a drawing, then the result read by ezdxf, an independent
reader: its audit finds no error, and the entities, layers and blocks are those
of the original as ezdxf reads it.

Arguments: HOST PROGRAM_FOLDER WORK DRAWING. Exits 77 (skipped) without ezdxf.
"""
import collections
import os
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import recover
    from ezdxf.lldxf.tagger import ascii_tags_loader
except ImportError:
    # The reader is the distribution's package: a Python of one's own found first
    # on the path does not see it, the system's does.
    system = "/usr/bin/python3"
    if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
        os.execv(system, [system] + sys.argv)
    print("skipped: python3-ezdxf is not installed (scripts/setup installs it)")
    sys.exit(77)

SPACES = ("*MODEL_SPACE", "*PAPER_SPACE", "$MODEL_SPACE", "$PAPER_SPACE")


def named_blocks(path):
    """Upper-case names of the blocks and block records the file itself holds."""
    info = ezdxf.filemanagement.dxf_file_info(path)
    names, kind = set(), None
    with open(path, encoding=info.encoding, errors="surrogateescape") as stream:
        for tag in ascii_tags_loader(stream):
            if tag.code == 0:
                kind = tag.value
            elif tag.code == 2 and kind in ("BLOCK", "BLOCK_RECORD"):
                names.add(tag.value.upper())
                kind = None
    return names


def read(path):
    """The drawing, or the reader's exception."""
    try:
        return ezdxf.readfile(path), None
    except ezdxf.DXFError as error:
        return None, error


def contents(doc, held=None):
    """Entity types and counts of each space and block, layer names, block names.
    With held, only the blocks named there: ezdxf adds the standard arrow blocks
    to an R13/R14 drawing it reads, and those are not the file's."""
    entities = collections.Counter()
    for layout in doc.layouts:
        for entity in layout:
            entities[("model" if layout.is_modelspace else "paper", entity.dxftype())] += 1
    blocks = {}
    for block in doc.blocks:
        name = block.name.upper()
        if not name.startswith(SPACES) and (held is None or name in held):
            blocks[name] = collections.Counter(e.dxftype() for e in block)
    layers = sorted(layer.dxf.name.upper() for layer in doc.layers)
    return dict(entities), layers, blocks


def main():
    host, program, work, drawing = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in os.listdir(program):
        if os.path.isfile(os.path.join(program, name)):
            shutil.copy(os.path.join(program, name), work)
    with open(os.path.join(work, "acad.rx"), "w") as f:
        f.write("vok2k10")
    saved = os.path.join(work, "saved" + os.path.splitext(drawing)[1])
    # The shared drawings are read-only; the copy is the user's own, writable file.
    shutil.copyfile(drawing, saved)
    script = os.path.join(work, "convert.lsp")
    with open(script, "w") as f:
        f.write('(princ (if (blkvcvt "%s") "\\nconverted\\n" "\\nrefused\\n"))\n' % saved.replace("\\", "/"))
    env = dict(os.environ, WINREG_FILE=os.path.join(work, "registry.reg"))
    run = subprocess.run([host, "/nologo", "/b", script], cwd=work, env=env,
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or "\nconverted\n" not in run.stdout:
        sys.exit("blkvcvt failed (%d): %s %s" % (run.returncode, run.stdout, run.stderr))

    doc, error = read(saved)
    original, original_error = read(drawing)
    if error and original_error and str(error) == str(original_error):
        # A text this ezdxf refuses in the original too (escaped characters in
        # a layer name): both are read by its recovering reader instead.
        print("strict read refused both: %s" % error)
        doc, auditor = recover.readfile(saved)
        original, _ = recover.readfile(drawing)
    elif error:
        sys.exit("ezdxf cannot read the result: %s" % error)
    else:
        auditor = doc.audit()
    failures = []
    if doc.dxfversion != "AC1015":
        failures.append("version %s, not AC1015" % doc.dxfversion)
    for problem in auditor.errors + auditor.fixes:
        failures.append("audit: %s" % problem.message)
    for what, want, got in zip(("entities", "layers", "blocks"),
                               contents(original, named_blocks(drawing)), contents(doc)):
        if want != got:
            failures.append("%s differ:\n  original %s\n  saved    %s" % (what, want, got))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
