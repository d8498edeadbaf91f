#pragma once

// Workbooks made by an independent tool for the tests of the workbook reader: Python's openpyxl
// and xlwt, and Python's zipfile with XML written by hand for what openpyxl does not write.
// Kept apart from the test, whose moc does not read raw string literals.

// Builds every workbook of the tests in the current folder.
inline const char kMakeWorkbooks[] = R"PY(
import datetime, re, zipfile
import openpyxl, xlwt
from openpyxl.utils.datetime import CALENDAR_MAC_1904

HEADER = ['姓名', '身份证号', '出生日期', '打卡', '', '工资', '备注', '长号', '姓名']
ROW2 = ['张三', '110101199001011234', datetime.date(1990, 1, 1), datetime.datetime(2020, 3, 1, 8, 30),
        42, 3500.5, '2020-01-05', 123456789012345678, 'RICH']

def people_xlsx(name, epoch=None):
    wb = openpyxl.Workbook()
    if epoch:
        wb.epoch = epoch
    ws = wb.active
    ws.title = '人员'
    ws.append(HEADER)
    ws.append(ROW2)
    ws['A4'] = '李四'
    ws['F4'] = 4000
    dept = wb.create_sheet('部门')
    dept.append(['编码', '名称'])
    dept.append(['001', '办公室'])
    wb.save(name)
    # Rich text with a phonetic run, which a reader must leave out.
    patch(name, 'xl/worksheets/sheet1.xml', lambda x: x.replace(
        '<is><t>RICH</t></is>',
        '<is><r><t>张</t></r><r><rPr><b/></rPr><t>三</t></r><rPh sb="0" eb="1"><t>zhang</t></rPh></is>'))

def patch(name, member, change):
    with zipfile.ZipFile(name) as z:
        items = [(info, z.read(info.filename)) for info in z.infolist()]
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        for info, data in items:
            if info.filename == member:
                data = change(data.decode('utf-8')).encode('utf-8')
            z.writestr(info.filename, data)

people_xlsx('people.xlsx')
people_xlsx('mac.xlsx', CALENDAR_MAC_1904)

def people_xls(name, dates_1904=False):
    wb = xlwt.Workbook(encoding='utf-8')
    wb.dates_1904 = dates_1904
    ws = wb.add_sheet('人员')
    styles = {2: xlwt.easyxf(num_format_str='YYYY-MM-DD'), 3: xlwt.easyxf(num_format_str='YYYY-MM-DD HH:MM')}
    for c, h in enumerate(HEADER):
        ws.write(0, c, h)
    for c, v in enumerate(ROW2):
        v = '张三' if v == 'RICH' else v
        if c in styles:
            ws.write(1, c, v, styles[c])
        else:
            ws.write(1, c, v)
    ws.write(3, 0, '李四')
    ws.write(3, 5, 4000)
    dept = wb.add_sheet('部门')
    dept.write(0, 0, '编码')
    dept.write(0, 1, '名称')
    dept.write(1, 0, '001')
    dept.write(1, 1, '办公室')
    wb.save(name)

people_xls('people.xls')
people_xls('mac.xls', True)

# Written by hand: shared strings with rich text and a phonetic run, cached formula results,
# the other cell types, cells without a reference, custom and built-in date formats, targets
# given absolute and relative, and a sheet whose elements carry a namespace prefix.
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'
members = {
    '[Content_Types].xml': '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>',
    '_rels/.rels': f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    'xl/workbook.xml': f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><workbookPr date1904="false"/><sheets><sheet name="单元格" sheetId="1" r:id="rId1"/><sheet name="日期" sheetId="2" r:id="rId2"/></sheets></workbook>',
    'xl/_rels/workbook.xml.rels': f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId2" Type="{REL}/worksheet" Target="worksheets/sheet2.xml"/><Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId4" Type="{REL}/styles" Target="styles.xml"/></Relationships>',
    'xl/sharedStrings.xml': f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{MAIN}" count="3" uniqueCount="3"><si><t>公式</t></si><si><r><t>张</t></r><r><rPr><b/></rPr><t>三</t></r><rPh sb="0" eb="1"><t>zhang</t></rPh><phoneticPr fontId="1"/></si><si><t>第一行_x000D_\n第二行</t></si></sst>',
    'xl/styles.xml': f'<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="{MAIN}"><numFmts count="4"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot; h:mm"/><numFmt numFmtId="165" formatCode="[Red]0.00;&quot;dd&quot;0"/><numFmt numFmtId="166" formatCode="[h]:mm"/><numFmt numFmtId="167" formatCode="0.00_);[Red]\\(0.00\\)"/></numFmts><cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs><cellXfs count="7"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="31"/></cellXfs></styleSheet>',
    'xl/worksheets/sheet1.xml': f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{MAIN}"><sheetData>'
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c t="inlineStr"><is><t>文本公式</t></is></c><c t="inlineStr"><is><t>真假</t></is></c><c t="inlineStr"><is><t>错误</t></is></c><c t="inlineStr"><is><t>富文本</t></is></c><c t="inlineStr"><is><t>换行</t></is></c><c t="inlineStr"><is><t>无值公式</t></is></c></row>'
        '<row r="2"><c r="A2"><f>1+1</f><v>2</v></c><c r="B2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c t="b"><v>1</v></c><c t="e"><f>1/0</f><v>#DIV/0!</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c><c r="G2"><f>A2*2</f></c></row>'
        '</sheetData></worksheet>',
    'xl/worksheets/sheet2.xml': f'<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="{MAIN}"><x:sheetData>'
        '<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>名称</x:t></x:is></x:c><x:c r="B1" t="inlineStr"><x:is><x:t>值</x:t></x:is></x:c></x:row>'
        + ''.join(f'<x:row r="{r}"><x:c r="A{r}" t="inlineStr"><x:is><x:t>{label}</x:t></x:is></x:c><x:c r="B{r}" s="{style}"><x:v>{value}</x:v></x:c></x:row>'
                  for r, (label, style, value) in enumerate([
                      ('serial1', 1, 1), ('serial59', 1, 59), ('serial61', 1, 61),
                      ('custom', 2, 45000.75), ('elapsed', 4, 0.5), ('chinese', 6, 44927),
                      ('quoted', 3, 12.5), ('accounting', 5, 44927), ('general', 0, 44927)], start=2))
        + '</x:sheetData></x:worksheet>',
}
with zipfile.ZipFile('handmade.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    for name, text in members.items():
        z.writestr(name, text.encode('utf-8'))
# The same workbook with its first sheet cut in the middle, and without its second sheet.
with zipfile.ZipFile('badxml.xlsx', 'w') as z:
    for name, text in members.items():
        z.writestr(name, text[:len(text) // 2] if name == 'xl/worksheets/sheet1.xml' else text)
with zipfile.ZipFile('nosheet.xlsx', 'w') as z:
    for name, text in members.items():
        if name != 'xl/worksheets/sheet2.xml':
            z.writestr(name, text)
with zipfile.ZipFile('notbook.xlsx', 'w') as z:
    z.writestr('readme.txt', 'nothing')
)PY";

// Hostile workbooks, each small on disk: a stray cell in the last column, more rows than a
// sheet has (numbered not at all, or the same number again), an entry that unpacks to more
// than an import can use, a diagonal of cells across every column, formulas without results,
// a hidden first sheet, and an encrypted .xls (a FILEPASS record after the first BOF).
inline const char kMakeHostileWorkbooks[] = R"PY(
import zipfile, xlwt
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'

def book(name, sheets, hidden=()):
    rels = ''.join(f'<Relationship Id="rId{i}" Type="{REL}/worksheet" Target="worksheets/sheet{i}.xml"/>'
                   for i in range(1, len(sheets) + 1))
    listed = ''.join(f'<sheet name="{title}" sheetId="{i}" r:id="rId{i}"'
                     + (' state="hidden"' if title in hidden else '') + '/>'
                     for i, (title, _) in enumerate(sheets, start=1))
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('_rels/.rels', f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr('xl/workbook.xml', f'<?xml version="1.0"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>{listed}</sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels', f'<?xml version="1.0"?><Relationships xmlns="{PKG}">{rels}</Relationships>')
        for i, (title, rows) in enumerate(sheets, start=1):
            with z.open(f'xl/worksheets/sheet{i}.xml', 'w') as f:
                f.write(f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData>'.encode())
                for chunk in rows():
                    f.write(chunk.encode())
                f.write(b'</sheetData></worksheet>')

def text(ref, value):
    return f'<c r="{ref}" t="inlineStr"><is><t>{value}</t></is></c>'

def stray():
    yield '<row r="1">' + ''.join(text(f'{c}1', h) for c, h in zip('ABCDE', ['姓名', '性别', '民族', '学历', '职务'])) + text('XFD1', '备注') + '</row>'
    for r in range(2, 4002):
        yield f'<row r="{r}">' + ''.join(f'<c r="{c}{r}"><v>{r}</v></c>' for c in 'ABCDE') + '</row>'
book('stray.xlsx', [('人员', stray)])

def unnumbered():
    yield '<row><c><v>1</v></c></row>' * 1048577
book('unnumbered.xlsx', [('人员', unnumbered)])

def renumbered():
    yield '<row r="2"><c><v>1</v></c></row>' * 1048577
book('renumbered.xlsx', [('人员', renumbered)])

def padded():
    yield '<row r="1"><c><v>1</v></c></row>'
    for _ in range(250):
        yield ' ' * (1 << 20)
book('bomb.xlsx', [('人员', padded)])

def letters(c):
    s = ''
    c += 1
    while c:
        c, m = divmod(c - 1, 26)
        s = chr(65 + m) + s
    return s

def diagonal():
    for r in range(1, 20001):
        yield f'<row r="{r}"><c r="{letters(r % 16384)}{r}"><v>{r}</v></c></row>'
book('diagonal.xlsx', [('人员', diagonal)])

def formulas():
    yield '<row r="1">' + text('A1', '姓名') + text('B1', '工号') + text('C1', '备注') + '</row>'
    yield '<row r="2">' + text('A2', '王一') + '<c r="B2"><f>ROW()</f><v>2</v></c>' + '</row>'
    yield '<row r="3">' + text('A3', '李二') + '<c r="B3"><f>ROW()</f></c>' + '</row>'
    yield '<row r="5"><c r="A5"><f>"张"&amp;"三"</f></c><c r="B5"><f>ROW()</f></c><c r="C5"><f>1</f></c></row>'
    yield '<row r="6">' + text('A6', '赵四') + '</row>'
book('formulas.xlsx', [('人员', formulas)])

# Two million and one shared texts, more than an import of people uses.
with zipfile.ZipFile('texts.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('_rels/.rels', f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', f'<?xml version="1.0"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets><sheet name="人员" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>')
    with z.open('xl/sharedStrings.xml', 'w') as f:
        f.write(f'<?xml version="1.0"?><sst xmlns="{MAIN}">'.encode())
        for _ in range(20):
            f.write(b'<si><t>x</t></si>' * 100000)
        f.write(b'<si><t>x</t></si>')
        f.write(b'</sst>')

def helper():
    yield '<row r="1">' + text('A1', '代码') + '</row><row r="2">' + text('A2', '01') + '</row>'
def people():
    yield '<row r="1">' + text('A1', '姓名') + '</row><row r="2">' + text('A2', '王一') + '</row>'
book('hidden.xlsx', [('代码表', helper), ('人员', people), ('隐藏', helper)], hidden=('代码表', '隐藏'))

wb = xlwt.Workbook(encoding='utf-8')
helper = wb.add_sheet('代码表')
helper.write(0, 0, '代码')
helper.visibility = 1
shown = wb.add_sheet('人员')
shown.write(0, 0, '姓名')
wb.active_sheet = 1
wb.save('hidden.xls')

wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('人员')
ws.write(0, 0, '姓名')
ws.write(1, 0, '王一')
wb.save('plain.xls')
data = bytearray(open('plain.xls', 'rb').read())
bof = data.index(b'\x09\x08\x10\x00')
assert data[bof + 20:bof + 22] == b'\xE1\x00'
data[bof + 20:bof + 22] = b'\x2F\x00'
open('encrypted.xls', 'wb').write(bytes(data))
)PY";
