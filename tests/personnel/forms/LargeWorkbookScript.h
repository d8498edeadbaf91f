#pragma once

// A workbook of 400,000 people written straight into its sheet by Python's zipfile: a read
// that takes a while. Kept apart from the test, whose moc does not read raw string literals.
inline const char kMakeLargeWorkbook[] = R"PY(
import sys, zipfile
out = sys.argv[2]
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("_rels/.rels", "<Relationships xmlns=\"%s\"><Relationship Id=\"rId1\" Type=\"%s/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>" % (PKG, REL))
    z.writestr("xl/workbook.xml", "<workbook xmlns=\"%s\" xmlns:r=\"%s\"><sheets><sheet name=\"人员\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" % (MAIN, REL))
    z.writestr("xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"%s\"><Relationship Id=\"rId1\" Type=\"%s/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>" % (PKG, REL))
    with z.open("xl/worksheets/sheet1.xml", "w") as f:
        f.write(("<worksheet xmlns=\"%s\"><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>姓名</t></is></c><c t=\"inlineStr\"><is><t>档案号</t></is></c></row>" % MAIN).encode())
        for r in range(2, 400002):
            f.write(("<row r=\"%d\"><c t=\"inlineStr\"><is><t>人%d</t></is></c><c><v>%d</v></c></row>" % (r, r, r)).encode())
        f.write(b"</sheetData></worksheet>")
)PY";
