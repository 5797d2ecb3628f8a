#!/usr/bin/env python3
"""blkvcvt on a copy of a drawing, then the result read by ezdxf, an independent
reader: its audit finds no error, and every attribute of every entity, of the
blocks' contents and of the layers, and the dimension styles' arrow names, are
those of the original as ezdxf reads it.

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
    from ezdxf.audit import AuditError
    from ezdxf.lldxf.tagger import ascii_tags_loader, tag_compiler
    from ezdxf.lldxf.types import DXFTag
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


# What differs between layouts by nature: handles and owners, and the pointers
# the 2000 layout adds.
LAYOUT_ATTRIBUTES = {"handle", "owner", "paperspace", "layout_tab_name"}


def value(v):
    """An attribute's value in a form that compares: points as tuples, rounded."""
    if isinstance(v, float):
        return round(v, 9)
    if hasattr(v, "__iter__") and not isinstance(v, str):
        return tuple(value(x) for x in v)
    return v


# Points a linear or aligned dimension has no use for: an R12 file may hold them,
# the 2000 layout has no place for them.
LINEAR_DIMENSION_UNUSED = {"defpoint4", "defpoint5"}


def attributes(entity):
    leave = set(LAYOUT_ATTRIBUTES)
    if entity.dxftype() == "DIMENSION" and entity.dxf.get("dimtype", 0) & 7 in (0, 1):
        leave |= LINEAR_DIMENSION_UNUSED
    return {name: value(v) for name, v in entity.dxf.all_existing_dxf_attribs().items()
            if name not in leave and not name.endswith("_handle")}


def entity_record(entity):
    """An entity's type and every attribute, with its vertices, faces and attributes."""
    found = attributes(entity)
    found.update(VIEWS.get(entity.dxf.handle, {}))
    record = [entity.dxftype(), sorted(found.items())]
    parts = {"POLYLINE": "vertices", "INSERT": "attribs"}.get(entity.dxftype())
    for sub in getattr(entity, parts, []) if parts else []:
        record.append(entity_record(sub))
    return record


VIEWS = {}


def viewport_views(path):
    """The views of an R12 file's viewports, kept in their extended data, as
    attributes by handle: this ezdxf drops them as it reads."""
    info = ezdxf.filemanagement.dxf_file_info(path)
    views = {}
    if info.version >= "AC1012":
        return views
    with open(path, encoding=info.encoding, errors="surrogateescape") as stream:
        tags = list(tag_compiler(iter(ascii_tags_loader(stream))))
    kind, handle, xdata = None, None, None
    for tag in tags + [DXFTag(0, "EOF")]:
        if tag.code == 0:
            if kind == "VIEWPORT" and xdata and len(xdata) > 28 and xdata[0] == "MVIEW":
                v = xdata[3:]
                views[handle] = {
                    "view_target_point": value(v[0]), "view_direction_vector": value(v[1]),
                    "view_twist_angle": value(v[2]), "view_height": value(v[3]),
                    "view_center_point": value((v[4], v[5], 0.0)), "perspective_lens_length": value(v[6]),
                    "front_clip_plane_z_value": value(v[7]), "back_clip_plane_z_value": value(v[8]),
                    "circle_zoom": v[10], "ucs_icon": v[12], "snap_angle": value(v[17]),
                    "snap_base_point": value((v[18], v[19], 0.0)), "snap_spacing": value((v[20], v[21], 0.0)),
                    "grid_spacing": value((v[22], v[23], 0.0)),
                    "flags": (v[9] & 31) | 128 * bool(v[11]) | 256 * bool(v[13]) | 512 * bool(v[14])
                             | 1024 * bool(v[15]) | {1: 4096, 2: 8192}.get(v[16], 0) | 2048 * bool(v[24]),
                }
            kind, handle, xdata = tag.value, None, None
        elif kind == "VIEWPORT" and tag.code == 5:
            handle = tag.value
        elif kind == "VIEWPORT" and tag.code == 1001:
            xdata = [] if tag.value == "ACAD" else None
        elif xdata is not None and tag.code >= 1000:
            xdata.append(tag.value)
    return views


def contents(doc, held=None):
    """Every entity of each space and block with every attribute, every layer,
    and the dimension styles with their arrow names. With held, only the blocks
    named there: ezdxf adds the standard arrow blocks to an R13/R14 drawing it
    reads, and those are not the file's."""
    entities = {}
    for layout in doc.layouts:
        space = "model" if layout.is_modelspace else "paper"
        entities.setdefault(space, []).extend(entity_record(e) for e in layout)
    blocks = {}
    for block in doc.blocks:
        name = block.name.upper()
        if not name.startswith(SPACES) and (held is None or name in held):
            blocks[name] = [entity_record(e) for e in block]
    layers = sorted((layer.dxf.name.upper(), sorted(attributes(layer).items())) for layer in doc.layers)
    styles = sorted((style.dxf.name.upper(), [style.dxf.get(arrow, "").upper()
                                              for arrow in ("dimblk", "dimblk1", "dimblk2")])
                    for style in doc.dimstyles)
    return entities, layers, blocks, styles


def read(path, work):
    """The drawing and its audit, read by the recovering reader: the one that
    reads characters written as \\U+XXXX as the characters they stand for. A
    file before AC1021 that names no code page is read as this system reads it,
    in code page 936."""
    info = ezdxf.filemanagement.dxf_file_info(path)
    with open(path, "rb") as f:
        data = f.read()
    if info.version < "AC1021" and b"$DWGCODEPAGE" not in data:
        at = data.index(b"$ACADVER")
        at = data.index(b"\n", data.index(b"\n", data.index(b"\n", at) + 1) + 1) + 1
        data = data[:at] + b"  9\n$DWGCODEPAGE\n  3\nANSI_936\n" + data[at:]
        path = os.path.join(work, "named-" + os.path.basename(path))
        with open(path, "wb") as f:
            f.write(data)
    return recover.readfile(path)


def difference(want, got):
    """The parts of two contents that differ."""
    if isinstance(want, dict) and isinstance(got, dict):
        keys = sorted(set(want) | set(got))
        pairs = {k: difference(want.get(k), got.get(k)) for k in keys if want.get(k) != got.get(k)}
        return {k: w for k, (w, _) in pairs.items()}, {k: g for k, (_, g) in pairs.items()}
    if isinstance(want, list) and isinstance(got, list) and len(want) == len(got):
        pairs = [(w, g) for w, g in zip(want, got) if w != g]
        return [w for w, _ in pairs], [g for _, g in pairs]
    return want, got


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

    doc, auditor = read(saved, work)
    original, original_auditor = read(drawing, work)
    failures = []
    if doc.dxfversion != "AC1015":
        failures.append("version %s, not AC1015" % doc.dxfversion)
    # Bytes of the original that do not decode are kept as they are, so do not
    # decode in the saved file either.
    undecodable = any(p.code == AuditError.DECODING_ERROR for p in original_auditor.errors + original_auditor.fixes)
    for problem in auditor.errors + auditor.fixes:
        if not (undecodable and problem.code == AuditError.DECODING_ERROR):
            failures.append("audit: %s" % problem.message)
    VIEWS.update(viewport_views(drawing))
    want = contents(original, named_blocks(drawing))
    VIEWS.clear()
    got = contents(doc)
    # A block the file names only by its record, or only as a dimension style's
    # arrow, is an empty block in the 2000 layout.
    arrows = {name for _, names in want[3] for name in names}
    for name in set(got[2]) - set(want[2]):
        if not got[2][name] and (name in named_blocks(drawing) or name in arrows):
            del got[2][name]
    for what, want, got in zip(("entities", "layers", "blocks", "dimension styles"), want, got):
        if want != got:
            failures.append("%s differ:\n  original %s\n  saved    %s" % (what, *difference(want, got)))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
