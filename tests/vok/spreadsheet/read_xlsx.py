"""Prints what .xlsx files hold, read with the standard library only.

For each file named on the command line, "file PATH", then one line each, sheet by
sheet in workbook order:
  sheet NAME
  cell REF TEXT [HORIZONTAL VERTICAL]   (cells with a value; alignment where their format sets one)
  merge RANGE
  selection RANGE
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      "rel": "http://schemas.openxmlformats.org/package/2006/relationships"}


def text_of(node):
    return "".join(t.text or "" for t in node.iter("{%s}t" % NS["m"]))


def read(path):
    with zipfile.ZipFile(path) as z:
        assert z.testzip() is None
        names = set(z.namelist())
        assert "[Content_Types].xml" in names
        workbook = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
        shared = []
        if "xl/sharedStrings.xml" in names:
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append(text_of(si))
        alignments = []
        styles = ET.fromstring(z.read("xl/styles.xml"))
        for xf in styles.find("m:cellXfs", NS).findall("m:xf", NS):
            a = xf.find("m:alignment", NS)
            alignments.append(None if a is None else (a.get("horizontal", "-"), a.get("vertical", "-")))
        out = ["file " + path]
        for sheet in workbook.find("m:sheets", NS).findall("m:sheet", NS):
            out.append("sheet " + sheet.get("name"))
            target = targets[sheet.get("{%s}id" % NS["r"])]
            data = ET.fromstring(z.read("xl/" + target.lstrip("/").removeprefix("xl/")))
            for c in data.iter("{%s}c" % NS["m"]):
                kind = c.get("t")
                if kind == "s":
                    text = shared[int(c.find("m:v", NS).text)]
                elif kind == "inlineStr":
                    text = text_of(c.find("m:is", NS))
                elif c.find("m:v", NS) is not None:
                    text = c.find("m:v", NS).text
                else:
                    text = None
                if text is None:
                    continue
                style = alignments[int(c.get("s", "0"))]
                line = "cell %s %s" % (c.get("r"), text)
                if style:
                    line += " %s %s" % style
                out.append(line)
            for m in data.iter("{%s}mergeCell" % NS["m"]):
                out.append("merge " + m.get("ref"))
            for s in data.iter("{%s}selection" % NS["m"]):
                if s.get("sqref"):
                    out.append("selection " + s.get("sqref"))
        sys.stdout.write("\n".join(out) + "\n")


for name in sys.argv[1:]:
    read(name)
