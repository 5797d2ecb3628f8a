#!/usr/bin/env python3
"""A drawing saved by the host (host-save-drawing) and converted by blkvcvt, in
one run of the host, then each result read by ezdxf, an independent reader: its
audit finds no error, and the header variables, every attribute and the
extended data of every application of every entity (model and paper space, and
the blocks' contents) with an MTEXT's text, an LWPOLYLINE's vertices, a HATCH's
boundary paths and the ACIS data of a solid, region or body, every table's
records and the objects of a file that holds its own, are those of the original
as ezdxf reads it; every string value of the file as it stands (carets and
escapes as spelled) is the original's; every pointer of the original names the
same object; every point keeps the number of coordinates it was written with.

Arguments: HOST PROGRAM_FOLDER WORK DRAWING [--planted | --planted-acis]. With
--planted, a change of each kind the comparison covers is planted in turn in a
copy of the host's save, and each must be found; with --planted-acis, a change
of each kind of value in the ACIS data that blkvcvt writes as text. Exits 77
(skipped) without ezdxf.
"""
import collections
import os
import re
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import recover
    from ezdxf.acis import const as acis_const, entities as acis_entities, sab, sat
    from ezdxf.audit import AuditError
    from ezdxf.lldxf.tagger import ascii_tags_loader, tag_compiler
    from ezdxf.lldxf.encoding import decode_dxf_unicode
    from ezdxf.lldxf.types import DXFTag, POINT_CODES, tag_type
    from ezdxf.render.arrows import ARROWS
    from ezdxf.tools import crypt
except ImportError:
    # The reader is the distribution's package: a Python of one's own found first
    # on the path does not see it, the system's does.
    system = "/usr/bin/python3"
    if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
        os.execv(system, [system] + sys.argv)
    print("skipped: python3-ezdxf is not installed (scripts/setup installs it)")
    sys.exit(77)

SPACES = ("*MODEL_SPACE", "*PAPER_SPACE", "$MODEL_SPACE", "$PAPER_SPACE")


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


# The points (and angle) each kind of dimension uses of those only some kinds
# use: an R12 file may hold the others, the 2000 layout has no place for them.
DIMENSION_KIND_ATTRIBUTES = {"defpoint2", "defpoint3", "defpoint4", "defpoint5", "angle"}
DIMENSION_KIND_USES = {
    0: {"defpoint2", "defpoint3", "angle"}, 1: {"defpoint2", "defpoint3", "angle"},
    2: {"defpoint2", "defpoint3", "defpoint4", "defpoint5"}, 3: {"defpoint4"}, 4: {"defpoint4"},
    5: {"defpoint2", "defpoint3", "defpoint4"}, 6: {"defpoint2", "defpoint3"},
}

# A dimension style's arrows, compared by the block each is drawn with.
ARROW_ATTRIBUTES = {"dimblk", "dimblk1", "dimblk2", "dimldrblk"}

# How the drawing being read names its arrows: by name (before R13) or by
# pointing at their blocks; and the blocks the file holds.
ARROWS_READ = {"named": False, "blocks": set()}


def arrow_block(name):
    """The block an arrow is drawn with, "" for the default arrow. A style
    before R13 names its arrow, and the host's own arrows are named without the
    underscore their blocks carry ("ARCHTICK", block "_ARCHTICK"); one whose
    block the drawing lacks is drawn as the default arrow. From R13 on a style
    points at the block itself."""
    name = name.upper()
    if not ARROWS_READ["named"] or name.startswith("_") or not ARROWS.is_acad_arrow(name):
        return name
    return "_" + name if "_" + name in ARROWS_READ["blocks"] else ""


# The kinds of entity that hold ACIS data, and the attributes by which a layout
# that keeps it apart in binary form (ACDSDATA) refers to it there.
ACIS_KINDS = ("3DSOLID", "REGION", "BODY")
ACIS_REFERENCE = {"flags", "uid"}
# Whether the two files compared hold ACIS data in different forms.
ACIS_FORMS = {"differ": False}


def attributes(entity):
    leave = set(LAYOUT_ATTRIBUTES)
    if entity.dxftype() in ACIS_KINDS and ACIS_FORMS["differ"]:
        leave |= ACIS_REFERENCE
    if entity.dxftype() == "DIMENSION":
        kind = entity.dxf.get("dimtype", 0) & 7
        leave |= DIMENSION_KIND_ATTRIBUTES - DIMENSION_KIND_USES.get(kind, DIMENSION_KIND_ATTRIBUTES)
    found = {name: value(v) for name, v in entity.dxf.all_existing_dxf_attribs().items()
             if name not in leave and not name.endswith("_handle")}
    for name in ARROW_ATTRIBUTES & set(found):
        found[name] = arrow_block(found[name])
    found.update(entity_data(entity))
    return found


def plain(v):
    """A value of ezdxf's own classes (a hatch's boundary paths and edges) as
    values that compare, attribute by attribute."""
    if hasattr(v, "__dict__"):
        return tuple(sorted((name, plain(x)) for name, x in vars(v).items()))
    if hasattr(v, "__iter__") and not isinstance(v, str):
        return tuple(plain(x) for x in v)
    return value(v)


def entity_data(entity):
    """What an entity, a table record or an object holds beside its attributes.
    A linetype's pattern is compared by its values, without the shape flags of
    0 that the 2000 layout adds to a simple pattern; an XRECORD's values without
    the handles a save may number anew."""
    kind = entity.dxftype()
    if kind == "MTEXT":
        return {"text": entity.text}
    if kind == "LWPOLYLINE":
        return {"vertices": value(list(entity.lwpoints))}
    if kind == "HATCH":
        return {"boundary": plain(entity.paths.paths), "pattern": plain(entity.pattern),
                "seeds": value(list(entity.seeds)), "gradient": plain(entity.gradient)}
    if kind == "SPLINE":
        return {"spline": value([list(entity.control_points), list(entity.fit_points), list(entity.knots),
                                 list(entity.weights)])}
    if kind in ACIS_KINDS:
        # As written, where both files hold it in the same form.
        written = {} if ACIS_FORMS["differ"] else {"acis as written": bytes(entity.acis_data)
                                                    if isinstance(entity.acis_data, (bytes, bytearray))
                                                    else tuple(entity.acis_data)}
        return dict(written, acis=acis_records(entity.acis_data))
    if kind == "LTYPE":
        tags = entity.pattern_tags.tags
        return {"pattern": tuple((t.code, value(t.value)) for t in tags if not is_handle(t.code)
                                 and not (t.code == 74 and t.value == 0))}
    if kind == "XRECORD":
        return {"values": tuple((t.code, value(t.value)) for t in entity.tags if not is_handle(t.code))}
    return {}


# What only the binary layout of ACIS data holds: a count in each coedge and vertex.
ACIS_BINARY_ONLY = {"unknown", "ref_count"}


def acis_value(v, order):
    """A value of an ACIS entity as ezdxf reads it, in a form that compares: an
    entity it points at by the order the entities are reached in."""
    if isinstance(v, acis_entities.AcisEntity):
        return ("entity", order(v))
    if isinstance(v, acis_entities.NoneEntity):
        return ("entity", None)
    if hasattr(v, "__iter__") and not isinstance(v, str):
        return tuple(acis_value(x, order) for x in v)
    return value(v)


def acis_records(data):
    """ACIS data, binary (SAB) or text (SAT), as ezdxf's ACIS module reads it:
    the header's product, date and units, then each entity reached from the
    bodies, by type, with every value it holds and the entities it points at;
    data it cannot read, as such. The layouts of the two forms differ (their
    versions, and the counts only the binary layout holds); the bodies do not."""
    if not data:
        return ()
    binary = isinstance(data, (bytes, bytearray))
    try:
        header = sab.parse_sab(bytes(data)).header if binary else sat.parse_sat(list(data)).header
        loader = acis_entities.SabLoader(bytes(data)) if binary else acis_entities.SatLoader(list(data))
        loader.load_entities()
    except (acis_const.AcisException, IndexError, ValueError) as error:
        return ("unreadable", str(error))
    reached, records, pending = {}, [], collections.deque()

    def order(entity):
        if id(entity) not in reached:
            reached[id(entity)] = len(reached)
            pending.append(entity)
        return reached[id(entity)]

    for body in loader.bodies():
        order(body)
    while pending:
        entity = pending.popleft()
        fields = sorted((name, acis_value(v, order)) for name, v in vars(entity).items()
                        if name not in ACIS_BINARY_ONLY)
        records.append((entity.type, tuple(fields)))
    return (header.product_id, header.creation_date, value(header.units_in_mm)), tuple(records)


def extended_data(entity):
    """The extended data of every application. The view an R12 viewport keeps in
    the extended data of ACAD is compared as its attributes."""
    xdata = getattr(entity, "xdata", None)
    apps = {}
    for app, tags in (xdata.data.items() if xdata else []):
        values = [(tag.code, value(tag.value)) for tag in tags[1:]]
        if not (entity.dxftype() == "VIEWPORT" and app.upper() == "ACAD" and values[:1] == [(1000, "MVIEW")]):
            apps[app.upper()] = values
    return apps


def entity_record(entity):
    """An entity's type and every attribute, with its vertices, faces and attributes."""
    found = attributes(entity)
    found.update(VIEWS.get(entity.dxf.handle, {}))
    record = [entity.dxftype(), sorted(found.items()), sorted(extended_data(entity).items())]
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


# Header variables that follow from how a file is written: its version, handle
# seed and the code page an 8-bit save names when the original names none; and
# the creation date, which ezdxf sets to the time it reads a file.
WRITER_VARIABLES = {"$ACADVER", "$HANDSEED", "$DWGCODEPAGE", "$TDCREATE"}

TABLES = ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views", "viewports")


def contents(doc, raw, objects=False):
    """The header variables; every entity of each space and block with every
    attribute and its extended data; every table's records; with objects, every
    object. Only the variables, blocks and objects the file itself holds (raw, as
    file_parts finds them): ezdxf adds variables, objects and the standard arrow
    blocks to a drawing it reads, and those are not the file's."""
    variables, held, handles, _ = raw
    ARROWS_READ.update(named=doc.dxfversion <= "AC1009", blocks=held)
    header = {name: value(doc.header.get(name)) for name in variables if name not in WRITER_VARIABLES}
    entities = {}
    for layout in doc.layouts:
        space = "model" if layout.is_modelspace else "paper"
        entities.setdefault(space, []).extend(entity_record(e) for e in layout)
    blocks = {}
    for block in doc.blocks:
        name = block.name.upper()
        if not name.startswith(SPACES) and name in held:
            blocks[name] = [entity_record(e) for e in block]
    tables = {table: sorted((str(record.dxf.get("name", "")).upper(), entity_record(record))
                            for record in getattr(doc, table))
              for table in TABLES}
    found_objects = sorted((o.dxf.handle, entity_record(o)) for o in doc.objects
                           if o.dxf.handle.upper() in handles) if objects else []
    return header, entities, tables, blocks, found_objects


def file_encoding(path):
    """How the file's texts read: as ezdxf reads them, but in 936, as this system
    reads it, where a file before AC1021 names no code page."""
    info = ezdxf.filemanagement.dxf_file_info(path)
    with open(path, "rb") as f:
        names = b"$DWGCODEPAGE" in f.read()
    return info.encoding if info.version >= "AC1021" or names else "cp936"


def is_handle(code):
    return code in (5, 105, 1005) or 320 <= code <= 369 or 390 <= code <= 399 or 480 <= code <= 481


def held_otherwise(record):
    """The string tags of an R12 record that the 2000 layout holds in another
    form, each compared so elsewhere: a dimension style's arrow names (6, 7),
    which point at blocks, and the view an R12 viewport keeps in the extended
    data of ACAD."""
    kind = record[0].value
    if kind == "DIMSTYLE":
        return [tag for tag in record if tag.code in (6, 7)]
    if kind == "VIEWPORT":
        apps = [i for i, tag in enumerate(record) if tag.code == 1001] + [len(record)]
        return [tag for a, b in zip(apps, apps[1:]) if record[a].value == "ACAD" for tag in record[a:b]]
    return []


def acis_held(records):
    """The tags that hold ACIS data or refer to it: the ACDSDATA section, and
    what the entities of ACIS data hold under AcDbModelerGeometry but their
    version: its lines of text (1, 3) or the reference to binary data (290, 2)."""
    held, section, modeler = [], None, False
    for record in records:
        kind = record[0].value
        if kind == "SECTION":
            section = next((tag.value for tag in record if tag.code == 2), None)
        if section == "ACDSDATA":
            held.extend(record)
            section = None if kind == "ENDSEC" else section
            continue
        for tag in record if kind in ACIS_KINDS else []:
            if tag.code == 100:
                modeler = tag.value == "AcDbModelerGeometry"
            elif modeler and tag.code in (1, 2, 3, 290):
                held.append(tag)
    return held


def spelled(text, encoding):
    """The bytes of a text as a file in the encoding spells it: a character the
    encoding lacks as \\U+XXXX (one beyond four hex digits as its two UTF-16
    halves), a byte kept as it was read (a surrogate escape) as that byte."""
    out = bytearray()
    for c in text:
        try:
            out += c.encode(encoding, "surrogateescape")
        except UnicodeEncodeError:
            units = c.encode("utf-16-be")
            for k in range(0, len(units), 2):
                out += b"\\U+%04X" % int.from_bytes(units[k:k + 2], "big")
    return bytes(out)


def raw_strings(path, anew=False, encoding=None, acis_apart=False):
    """Every string value of the file as it stands, carets and escapes as
    spelled, by its code, as the bytes a file in the encoding (the file's own
    when not given) holds for it: no reader's decoding stands between them and
    the bytes. Handles, which a save may number anew, comments, and the header
    variables a writer sets, are left out; with anew, what the 2000 layout of an
    R12 file holds in another form; with acis_apart, the ACIS data, which the
    other file holds in another form and which is compared by its records."""
    own = file_encoding(path)
    with open(path, encoding=own, errors="surrogateescape") as stream:
        tags = [tag for tag in ascii_tags_loader(stream) if tag.code != 999]
    records, leave = [], set()
    for i, tag in enumerate(tags):
        if tag.code == 0 or not records:
            records.append([])
        records[-1].append(tag)
        if tag.code == 9 and tag.value in WRITER_VARIABLES:
            leave.update((id(tag), id(tags[i + 1]) if i + 1 < len(tags) else None))
    # The 2000 layout makes the blocks of the spaces anew.
    space = False
    for record in records if anew else []:
        names = [tag.value for tag in record if tag.code == 2]
        if record[0].value == "BLOCK":
            space = bool(names) and names[0].upper().startswith(SPACES)
        held = record if space else held_otherwise(record)
        space = space and record[0].value != "ENDBLK"
        leave.update(id(tag) for tag in held)
    leave.update(id(tag) for tag in (acis_held(records) if acis_apart else []))
    return collections.Counter((tag.code, spelled(tag.value, encoding or own)) for tag in tags
                               if id(tag) not in leave and not is_handle(tag.code) and tag_type(tag.code) is str)


POINTER_CODES = [code for code in range(320, 1006) if is_handle(code) and code not in (5, 105)]


def pointers(path):
    """Every pointer of the file, by the object that holds it, its code and its
    place among that object's groups of the code, with the object it names (None
    for none). An object stands for itself by its kind and name (table records,
    blocks) or by its kind and place in its section or block (entities,
    objects); a header variable by its name."""
    with open(path, encoding=file_encoding(path), errors="surrogateescape") as stream:
        tags = [tag for tag in ascii_tags_loader(stream) if tag.code != 999]
    records, section, naming = [], None, False
    for tag in tags:
        if naming and tag.code == 2:
            section, naming = tag.value, False
        elif tag.code == 0 or (section == "HEADER" and tag.code == 9):
            naming = tag.value == "SECTION"
            records.append((section, []))
        if records:
            records[-1][1].append(tag)
    named, held, counts, block = {}, [], collections.Counter(), None
    for section, record in records:
        kind = record[0].value
        name = next((decode_dxf_unicode(t.value).upper() for t in record[1:] if t.code == 2), "")
        if kind in ("SECTION", "ENDSEC", "EOF"):
            continue
        if section == "HEADER" and record[0].code == 9:
            who = ("HEADER", kind)
        elif section == "TABLES":
            who = (kind, name)
        elif section == "BLOCKS":
            block = name if kind == "BLOCK" else block
            who = (kind, block) if kind in ("BLOCK", "ENDBLK") else (kind, "in %s" % block)
        elif section in ("ENTITIES", "OBJECTS"):
            who = (kind, section)
        else:
            continue
        counts[who] += 1
        who += (counts[who],)
        own = next((t.value.upper() for t in record[1:] if t.code == (105 if kind == "DIMSTYLE" else 5)), None)
        if own and section != "HEADER":
            named.setdefault(own, who)
        held.append((who, record))
    found = {}
    for who, record in held:
        places = collections.Counter()
        for tag in record[1:]:
            if tag.code in POINTER_CODES:
                places[tag.code] += 1
                found[(who, tag.code, places[tag.code])] = tag.value.strip().upper()
    # A null pointer names nothing; any other handle no object holds dangles.
    return {key: named.get(handle, None if handle in ("", "0") else ("no such object", handle))
            for key, handle in found.items()}


def file_parts(path):
    """What the file itself holds: the names of its header variables; the
    upper-case names of its blocks and block records; the handles of its
    objects; and how many coordinates each point of each object and header
    variable holds, by the object's handle or the variable's name and the
    point's code, in order."""
    with open(path, encoding=file_encoding(path), errors="surrogateescape") as stream:
        tags = list(ascii_tags_loader(stream))
    variables, blocks, handles, points = set(), set(), set(), {}
    owner, kind = None, None
    for i, tag in enumerate(tags):
        if tag.code == 0:
            owner, kind = None, tag.value
        elif tag.code == 9 and kind == "SECTION":
            owner = tag.value
            variables.add(tag.value)
        elif tag.code == 2 and kind in ("BLOCK", "BLOCK_RECORD"):
            blocks.add(decode_dxf_unicode(tag.value).upper())
        elif owner is None and tag.code == (105 if kind == "DIMSTYLE" else 5):
            owner = tag.value.upper()
            handles.add(owner)
        elif tag.code in POINT_CODES and owner:
            count = 1
            while i + count < len(tags) and tags[i + count].code == tag.code + 10 * count and count < 3:
                count += 1
            points.setdefault(owner, {}).setdefault(tag.code, []).append(count)
    return variables, blocks, handles, points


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


def unnumbered(message):
    """An audit message without the handles it names."""
    return re.sub(r"#[0-9A-Fa-f]+", "#", message)


def compare(drawing, original, saved, version, work, what):
    """What differs between the original and a saved copy of it."""
    doc, auditor = read(saved, work)
    failures = []
    if doc.dxfversion != version:
        failures.append("version %s, not %s" % (doc.dxfversion, version))
    # Bytes of the original that do not decode are kept as they are, so do not
    # decode in the saved file either.
    # A fault of the original that a save keeps as it is (a save in the file's own
    # layout) is the original's, not the save's.
    _, original_auditor = original
    undecodable = any(p.code == AuditError.DECODING_ERROR for p in original_auditor.errors + original_auditor.fixes)
    kept = collections.Counter(unnumbered(p.message) for p in original_auditor.errors + original_auditor.fixes)
    for problem in auditor.errors + auditor.fixes:
        if kept[unnumbered(problem.message)] > 0 and version == original[0].dxfversion:
            kept[unnumbered(problem.message)] -= 1
        elif not (undecodable and problem.code == AuditError.DECODING_ERROR):
            failures.append("audit: %s" % problem.message)
    laid_out = original[0].dxfversion >= "AC1012"
    # From AC1027 on ACIS data is binary and kept apart, before it text in the entity.
    acis_apart = (original[0].dxfversion >= "AC1027") != (version >= "AC1027")
    ACIS_FORMS["differ"] = acis_apart
    original_parts, saved_parts = file_parts(drawing), file_parts(saved)
    VIEWS.update(viewport_views(drawing))
    want = contents(original[0], original_parts, objects=laid_out)
    VIEWS.clear()
    VIEWS.update(viewport_views(saved))
    got = contents(doc, saved_parts, objects=laid_out)
    VIEWS.clear()
    ACIS_FORMS["differ"] = False
    # A block the file names only by its record, or only as a dimension style's
    # arrow, is an empty block in the 2000 layout.
    arrows = {v for _, record in want[2]["dimstyles"] for name, v in record[1] if name in ARROW_ATTRIBUTES}
    for name in set(got[3]) - set(want[3]):
        if not got[3][name] and (name in original_parts[1] or name in arrows):
            del got[3][name]
    for part, w, g in zip(("header variables", "entities", "tables", "blocks", "objects"), want, got):
        if w != g:
            failures.append("%s differ:\n  original %s\n  saved    %s" % (part, *difference(w, g)))
    # Points the saved file holds of those the original holds, by object and code.
    want_points, got_points = original_parts[3], saved_parts[3]
    for handle, codes in want_points.items():
        for code, dimensions in codes.items():
            saved_dimensions = got_points.get(handle, {}).get(code)
            if saved_dimensions is not None and saved_dimensions != dimensions:
                failures.append("points %d of #%s hold %s coordinates, not %s" % (code, handle, saved_dimensions, dimensions))
    # The same layout holds the same strings; a new one holds the original's too.
    same_layout = laid_out or version == original[0].dxfversion
    want_raw = raw_strings(drawing, anew=not same_layout, encoding=file_encoding(saved), acis_apart=acis_apart)
    got_raw = raw_strings(saved, acis_apart=acis_apart)
    missing = want_raw - got_raw
    added = got_raw - want_raw if same_layout else collections.Counter()
    if missing or added:
        failures.append("string values differ:\n  original %s\n  saved    %s" % (sorted(missing), sorted(added)))
    # Each pointer of the original names the same object in the save; the 2000
    # layout adds pointers of its own.
    want_pointers, got_pointers = pointers(drawing), pointers(saved)
    moved = sorted(((key, named, got_pointers.get(key, "no such pointer")) for key, named in want_pointers.items()
                    if got_pointers.get(key, "no such pointer") != named), key=lambda m: m[0])
    if moved:
        failures.append("pointers differ:\n  %s" % "\n  ".join(
            "%s %d #%d names %s, not %s" % (who, code, place, got, named) for (who, code, place), named, got in moved))
    return ["%s: %s" % (what, f) for f in failures]


def plant(path, kind, change, target):
    """Changes the value of the first group whose code is target in an entity of
    the kind (any, None), after a group of the code in change["after"] (or of
    the code and value, when a pair) when given; a change to None takes the
    group away. With change["swap"], the value trades places with the next of
    another value and the same code in that entity instead. True when it found
    one."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    wanted = change.get("after")
    entity, after = None, wanted is None
    for i in range(0, len(lines) - 1, 2):
        code = int(lines[i])
        if code == 0:
            entity, after = lines[i + 1], wanted is None
        elif kind in (None, entity) and wanted in (code, (code, lines[i + 1])):
            after = True
        elif kind in (None, entity) and after and code == target and change["test"](lines[i + 1]):
            if change.get("swap"):
                other = next((k for k in range(i + 2, len(lines) - 1, 2) if int(lines[k]) == 0
                              or (int(lines[k]) == target and lines[k + 1] != lines[i + 1])), None)
                if other is None or int(lines[other]) == 0:
                    continue
                lines[i + 1], lines[other + 1] = lines[other + 1], lines[i + 1]
            else:
                to = change["to"](lines[i + 1])
                lines[i:i + 2] = [] if to is None else [lines[i], to]
            with open(path, "wb") as f:
                f.write(b"\r\n".join(lines))
            return True
    return False


# A change of each kind the comparison covers: the kinds of entity it is planted
# in, the code of the value it changes, how, and the part of the comparison that
# must find it. Values that are no strings are changed where they can be, so
# that the comparison of strings does not find them in that part's place.
# A \U+XXXX escape with a hex letter, which a respelling in lower case changes.
ESCAPE_WITH_A_LETTER = rb"\\U\+(?=[0-9A-F]{0,3}[A-F])[0-9A-F]{4}"

PLANTS = {
    "header variable": ([b"SECTION"], 40, {"after": (9, b"$LTSCALE"), "test": bool, "to": lambda v: b"2.5"},
                        "header variables differ"),
    "extended data": ([b"LINE"], 1040, {"test": bool, "to": lambda v: b"12345.0"}, "entities differ"),
    "table record": ([b"LAYER"], 62, {"test": bool, "to": lambda v: b"5"}, "tables differ"),
    "paper-space entity": ([b"LINE"], 10, {"after": (67, b"1"), "test": bool, "to": lambda v: b"12345.0"},
                           "entities differ"),
    "linetype dash": ([b"LTYPE"], 49, {"test": bool, "to": lambda v: b"12345.0"}, "tables differ"),
    "R13+ object": ([b"LAYOUT"], 71, {"test": bool, "to": lambda v: b"9"}, "objects differ"),
    "XRECORD value": ([b"XRECORD"], 40, {"test": bool, "to": lambda v: b"12345.0"}, "objects differ"),
    "point dimension": ([b"TEXT"], 30, {"after": 10, "test": bool, "to": lambda v: None}, "coordinates, not"),
    "MTEXT text": ([b"MTEXT"], 1, {"test": bool, "to": lambda v: v + b"!"}, "entities differ"),
    "LWPOLYLINE vertex": ([b"LWPOLYLINE"], 10, {"test": bool, "to": lambda v: b"12345.0"}, "entities differ"),
    "HATCH boundary": ([b"HATCH"], 10, {"after": 92, "test": bool, "to": lambda v: b"12345.0"}, "entities differ"),
    "HATCH seed": ([b"HATCH"], 10, {"after": 98, "test": bool, "to": lambda v: b"12345.0"}, "entities differ"),
    "SPLINE point": ([b"SPLINE"], 10, {"test": bool, "to": lambda v: b"12345.0"}, "entities differ"),
    "ACIS data": ([b"3DSOLID", b"REGION", b"BODY"], 1, {"test": bool, "to": lambda v: v[:-1] + b"x"},
                  "entities differ"),
    "raw string": ([None], 2, {"test": lambda v: b"^ " in v, "to": lambda v: v.replace(b"^ ", b"^", 1)},
                   "string values differ"),
    "escape's spelling": ([None], 1000, {"test": lambda v: re.search(ESCAPE_WITH_A_LETTER, v),
                                         "to": lambda v: re.sub(ESCAPE_WITH_A_LETTER, lambda m: m[0][:3] + m[0][3:].lower(), v, 1)},
                          "string values differ"),
    "dangling owner": ([b"LINE"], 330, {"test": bool, "to": lambda v: b"DEAD"}, "pointers differ"),
    # To layer 0 (handle 27) from the layer frozen in the viewport.
    "viewport frozen layer": ([b"VIEWPORT"], 341, {"test": bool, "to": lambda v: b"27"}, "pointers differ"),
    "swapped group members": ([b"GROUP"], 340, {"test": bool, "swap": True}, "pointers differ"),
}


def planted_changes_found(drawing, original, host_saved, work):
    """Plants each change in a copy of the host's save; the part of the
    comparison that covers its kind must find each."""
    failures = []
    for name, (kinds, code, change, part) in PLANTS.items():
        copy = os.path.join(work, "planted.dxf")
        shutil.copyfile(host_saved, copy)
        if not any(plant(copy, kind, change, code) for kind in kinds):
            failures.append("%s: nothing to plant it in" % name)
            continue
        found = compare(drawing, original, copy, original[0].dxfversion, work, name)
        if any(part in f for f in found):
            print("planted %s, found: %s" % (name, "; ".join(f.splitlines()[0] for f in found)))
        else:
            failures.append("%s: planted, not found by its part (%s)" % (name, "; ".join(found) or "nothing found"))
    return failures


# Changes planted in the ACIS data that blkvcvt writes as text, each in the
# first line of text of a 3DSOLID that holds the text to change: a coordinate, a
# flag's word, a pointer (the first face's next face).
ACIS_PLANTS = {
    "ACIS coordinate": ("point $-1 -1 $-1 ", " -0.5 #", " -0.25 #"),
    "ACIS flag": ("face ", " forward single #", " reversed single #"),
    "ACIS pointer": ("face ", "face $-1 -1 $-1 $6 ", "face $-1 -1 $-1 $-1 "),
}


def plant_acis(path, start, old, new):
    """Changes old to new in the first line of ACIS text of a 3DSOLID that begins
    with start and holds old. True when it found one."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    entity = None
    for i in range(0, len(lines) - 1, 2):
        code = int(lines[i])
        if code == 0:
            entity = lines[i + 1]
        elif entity == b"3DSOLID" and code == 1:
            text = next(crypt.decode([lines[i + 1].decode("ascii")]))
            if text.startswith(start) and old in text:
                lines[i + 1] = next(crypt.encode([text.replace(old, new, 1)])).encode("ascii")
                with open(path, "wb") as f:
                    f.write(b"\r\n".join(lines))
                return True
    return False


def planted_acis_changes_found(drawing, original, converted, work):
    """Plants each change in the ACIS data of a copy of blkvcvt's save; the
    comparison of entities must find each."""
    failures = []
    for name, (start, old, new) in ACIS_PLANTS.items():
        copy = os.path.join(work, "planted.dxf")
        shutil.copyfile(converted, copy)
        if not plant_acis(copy, start, old, new):
            failures.append("%s: nothing to plant it in" % name)
            continue
        found = compare(drawing, original, copy, "AC1015", work, name)
        if any("entities differ" in f for f in found):
            print("planted %s, found: %s" % (name, "; ".join(f.splitlines()[0] for f in found)))
        else:
            failures.append("%s: planted, not found (%s)" % (name, "; ".join(found) or "nothing found"))
    return failures


def main():
    host, program, work, drawing = sys.argv[1:5]
    planted = sys.argv[5:] == ["--planted"]
    planted_acis = sys.argv[5:] == ["--planted-acis"]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in os.listdir(program):
        if os.path.isfile(os.path.join(program, name)):
            shutil.copy(os.path.join(program, name), work)
    with open(os.path.join(work, "acad.rx"), "w") as f:
        f.write("vok2k10")
    extension = os.path.splitext(drawing)[1]
    opened, host_saved, converted = (os.path.join(work, name + extension) for name in ("opened", "host-saved", "converted"))
    # The shared drawings are read-only; the copies are the user's own, writable files.
    shutil.copyfile(drawing, opened)
    shutil.copyfile(drawing, converted)
    script = os.path.join(work, "save.lsp")
    with open(script, "w") as f:
        f.write('(princ (if (host-save-drawing "%s") "\\nsaved\\n" "\\nnot saved\\n"))\n' % host_saved)
        f.write('(princ (if (blkvcvt "%s") "\\nconverted\\n" "\\nrefused\\n"))\n' % converted)
    env = dict(os.environ, WINREG_FILE=os.path.join(work, "registry.reg"))
    run = subprocess.run([host, "/nologo", "/b", script, opened], cwd=work, env=env,
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or "\nsaved\n" not in run.stdout or "\nconverted\n" not in run.stdout:
        sys.exit("the host failed (%d): %s %s" % (run.returncode, run.stdout, run.stderr))

    original = read(drawing, work)
    failures = compare(drawing, original, host_saved, original[0].dxfversion, work, "host-save-drawing")
    failures += compare(drawing, original, converted, "AC1015", work, "blkvcvt")
    if planted and not failures:
        failures = planted_changes_found(drawing, original, host_saved, work)
    if planted_acis and not failures:
        failures = planted_acis_changes_found(drawing, original, converted, work)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
