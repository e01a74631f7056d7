#!/usr/bin/env python3
"""Writes the Claim Form 2 templates of reports-templates/.

The printers fill these forms by parameter position (1 to 385), so every
template declares all of them in one order; the same position carries the
same value whatever the template. The layouts share their blocks: the
period's form (old, New-schedule, All Case Rates) in its printed look, with
the insurer's boxes and captions, or pre-printed, the data alone where the
sheet has its boxes.

Run it after changing a layout; the templates are kept in the tree as it
writes them:  scripts/claim-form-2-templates.py
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reports-templates")

PAGE_W = 215.9
LEFT = 10.0
WIDTH = 195.9
RIGHT = LEFT + WIDTH

# ---------------------------------------------------------------- positions

CHARGE_ROWS = ["ROOM", "DRUGS", "XRAYLAB", "ORFEE", "OUTSIDE"]
ROLES = ["PHYSICIAN", "SURGEON", "ANESTHESIOLOGIST"]
BLOCK = ["NAME", "NUMBER1", "NUMBER2", "SERVICES", "ACTUALPF", "PHICPF", "PATIENTPF"]
CONFINEMENT = {
    110: "DISPOSITION", 111: "REFERRED", 112: "REFERRALHCI", 113: "REFERRALADDRESS", 114: "REFERRALREASON",
    115: "ACCOMMODATION", 116: "HEMO", 117: "PD", 118: "LINAC", 119: "COBALT", 120: "TRANSFUSION",
    121: "BRACHY", 122: "CHEMO", 123: "DEBRIDEMENT", 124: "HEMODATES", 125: "PDDATES", 126: "LINACDATES",
    127: "COBALTDATES", 128: "TRANSFUSIONDATES", 129: "BRACHYDATES", 130: "CHEMODATES",
    131: "DEBRIDEMENTDATES", 132: "ZBENEFIT", 133: "ABDAY0", 134: "ABDAY3", 135: "ABDAY7", 136: "ABRIG",
    137: "ABOTHERS", 138: "ENCIDON", 139: "ENCESTSC", 140: "ENCTCC", 141: "ENCEP", 142: "ENCWOTN",
    143: "ENCVKA", 144: "ENCBCGV", 145: "ENCNSOMBFEBFI", 146: "ENCHEPAB", 147: "TBDOTS", 148: "NEWBORNCARE",
    149: "LABNUMBER", 150: "MCP1", 151: "MCP2", 152: "MCP3", 153: "MCP4",
}


def position_names():
    n = {1: "HOSPITALACCREDITATION", 2: "HOSPITALCATEGORY", 3: "HOSPITALNAME", 4: "HOSPITALSTREET",
         5: "HOSPITALADDRESS2", 6: "HOSPITALMUNICIPALITY", 7: "HOSPITALPROVINCE", 8: "HOSPITALZIPCODE",
         9: "MEMBERLASTNAME", 10: "MEMBERFIRSTNAME", 11: "MEMBERMIDDLENAME", 12: "MEMBERPIN",
         13: "MEMBERSTREET", 14: "MEMBERBARANGAY", 15: "MEMBERPROVINCE", 16: "MEMBERADDRESS",
         17: "MEMBERZIPCODE", 18: "PATIENTLASTNAME", 19: "PATIENTFIRSTNAME", 20: "PATIENTMIDDLENAME",
         21: "AGE", 22: "SEX", 23: "ADMITTINGDIAGNOSIS", 24: "ADMISSIONDATE", 25: "DISCHARGEDATE",
         26: "ADMISSIONTIME", 27: "DISCHARGETIME", 28: "DAYS", 29: "TIMEOFDEATH",
         45: "ACTUALTOTAL", 46: "HOSPITALTOTAL", 47: "PATIENTTOTAL", 48: "SIGNATORY", 49: "DATESIGNED",
         50: "CAPACITY", 51: "FINALDIAGNOSES", 52: "CASETYPE", 84: "MATERNITY", 85: "HOSPITALCLAIM",
         86: "IDNUM", 91: "DIAGNOSISCOUNT", 92: "MEMBERSHIP", 93: "OPERATIONDATE", 94: "FORMNUMBER",
         95: "RVS", 96: "ILLNESSCODE", 97: "ROOMCLASS", 98: "BIRTHDATE", 99: "SURGEONDATE",
         100: "ANESTHESIOLOGISTDATE", 101: "CARDIOLOGISTNAME", 102: "CARDIOLOGISTPHIC",
         103: "CARDIOLOGISTSERVICES", 104: "CARDIOLOGISTACTUALPF", 105: "CARDIOLOGISTPHICPF",
         106: "CARDIOLOGISTPATIENTPF", 107: "CARDIOLOGISTDATE", 108: "WITHPACKAGE", 109: "BARCODE",
         194: "FIRSTCASERATE", 195: "SECONDCASERATE", 196: "PAGE", 385: "PHYSICIANDATE"}
    for i, row in enumerate(CHARGE_ROWS):
        n[30 + i] = "ACTUAL" + row
        n[35 + i] = "HOSPITAL" + row
        n[40 + i] = "PATIENT" + row
    for r, role in enumerate(ROLES):
        for i, item in enumerate(BLOCK):
            n[53 + 7 * r + i] = role + item
    n.update(CONFINEMENT)
    for k in range(1, 41):
        n[description(k)] = "DIAGNOSIS%d" % k
        n[code(k)] = "ICD%d" % k
        n[laterality(k)] = "LATERALITY%d" % k
        n[related(k)] = "RELATEDOPERATION%d" % k
        n[rvs(k)] = "RVSCODE%d" % k
        n[operated(k)] = "OPERATIONDATE%d" % k
    for p in range(1, 386):
        n.setdefault(p, "P%d" % p)
    return n


def description(k):
    return {1: 74, 2: 75, 3: 76, 4: 77, 5: 78, 6: 87, 7: 88, 8: 197, 9: 198}.get(k, 193 + k)


def code(k):
    return {1: 79, 2: 80, 3: 81, 4: 82, 5: 83, 6: 89, 7: 90, 8: 199, 9: 200}.get(k, 224 + k)


def laterality(k):
    return 153 + k if k <= 10 else 344 + k


def related(k):
    return 163 + k if k <= 10 else 314 + k


def rvs(k):
    return 173 + k if k <= 10 else 254 + k


def operated(k):
    return 183 + k if k <= 10 else 284 + k


NAMES = position_names()


def p(position):
    return "{?%s}" % NAMES[position]


def kind(position):
    if position == 91:
        return "integer"
    if position == 108:
        return "boolean"
    return "text"


# ---------------------------------------------------------------- writer


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


class Form:
    def __init__(self, printed, only=None):
        self.printed = printed
        self.only = only  # the parameters a blank form fills; None: all
        self.lines = []

    def fills(self, expr):
        if self.only is None:
            return True
        names = re.findall(r"\{\?([A-Z0-9]+)\}", expr)
        return all(n in self.only for n in names)

    def add(self, line):
        if "{?" in line and not self.fills(line):
            return
        self.lines.append("  " + line)

    def blank(self):
        self.lines.append("")

    # The form's own printing: only on a printed form.
    def caption(self, x, y, w, text, size=6, extra=""):
        if self.printed:
            self.add('text  at=%s,%s size=%s,3.5 font-size=%s %stext="%s"' % (fmt(x), fmt(y), fmt(w), size, extra, text))

    def heading(self, y, text):
        if self.printed:
            self.add('text  at=%s,%s size=%s,4.5 font-size=8 bold text="%s"' % (fmt(LEFT), fmt(y), fmt(WIDTH), text))

    def box(self, x, y, w, h):
        if self.printed:
            self.add("box   at=%s,%s size=%s,%s width=0.3" % (fmt(x), fmt(y), fmt(w), fmt(h)))

    def rule(self, x1, y1, x2, y2):
        if self.printed:
            self.add("line  from=%s,%s to=%s,%s width=0.2" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)))

    # The claim's data: on every form.
    def value(self, x, y, w, expr, size=8, extra=""):
        self.add("field at=%s,%s size=%s,4 value=%s font-size=%s%s" % (fmt(x), fmt(y), fmt(w), expr, size,
                                                                        (" " + extra) if extra else ""))

    def mark(self, x, y, condition):
        """A check box and its cross when the condition holds."""
        if self.printed:
            self.add("box   at=%s,%s size=3,3 width=0.2" % (fmt(x), fmt(y)))
        self.add('text  at=%s,%s size=3,3 font-size=7 bold align=center visible=(%s) text="X"' % (fmt(x), fmt(y - 0.3), condition))


def flag(position):
    return '%s = "True"' % p(position)


# ---------------------------------------------------------------- blocks


def title(f, y, name, subtitle):
    if f.printed:
        # Clear of the tracking number's barcode beside them (options()).
        f.add('text  at=%s,%s size=70,4 font-size=7 text="PHILIPPINE HEALTH INSURANCE CORPORATION"' % (fmt(LEFT), fmt(y)))
        f.add('text  at=%s,%s size=70,6 font-size=13 bold text="%s"' % (fmt(LEFT), fmt(y + 4), name))
        f.add('text  at=%s,%s size=120,4 font-size=7 text="%s"' % (fmt(LEFT), fmt(y + 10), subtitle))
    f.value(150, y, 55.9, '("Claim No. " & %s)' % p(86), 7, "align=right")
    f.value(150, y + 4, 55.9, '("Form " & %s)' % p(94), 7, "align=right")


def institution(f, y):
    f.heading(y, "PART I - HEALTH CARE INSTITUTION (HCI) INFORMATION")
    y += 5
    f.box(LEFT, y, WIDTH, 22)
    f.caption(12, y + 1, 60, "Accreditation Number")
    f.value(12, y + 4.5, 60, p(1), 9, "bold")
    f.caption(90, y + 1, 40, "Category")
    f.value(90, y + 4.5, 40, p(2), 9)
    f.caption(140, y + 1, 60, "Claim / Admission Number")
    f.value(140, y + 4.5, 60, p(86), 9)
    f.rule(LEFT, y + 9.5, RIGHT, y + 9.5)
    f.caption(12, y + 10, 120, "Name of Health Care Institution")
    f.value(12, y + 13.5, 190, p(3), 10, "bold")
    f.value(12, y + 17.5, 190, '(%s & " " & %s & " " & %s & ", " & %s & " " & %s)' % (p(4), p(5), p(6), p(7), p(8)), 8)
    return y + 24


def member(f, y):
    f.box(LEFT, y, WIDTH, 18)
    f.caption(12, y + 1, 60, "PhilHealth Number of Member")
    f.value(12, y + 4.5, 60, p(12), 9, "bold")
    f.caption(80, y + 1, 60, "Membership")
    f.value(80, y + 4.5, 60, p(92), 8)
    f.caption(150, y + 1, 50, "Hospital claim (Y/N)")
    f.value(150, y + 4.5, 50, p(85), 9, "bold")
    f.rule(LEFT, y + 9, RIGHT, y + 9)
    f.caption(12, y + 9.5, 60, "Member (Last, First, Middle)")
    f.value(12, y + 13, 90, '(%s & ", " & %s & " " & %s)' % (p(9), p(10), p(11)), 8)
    f.caption(105, y + 9.5, 60, "Address")
    f.value(105, y + 13, 100, '(%s & " " & %s & " " & %s & " " & %s)' % (p(13), p(14), p(15), p(17)), 7)
    return y + 20


def patient(f, y, with_times=True):
    f.box(LEFT, y, WIDTH, 28)
    f.caption(12, y + 1, 60, "Patient Last Name")
    f.value(12, y + 4.5, 60, p(18), 9, "bold")
    f.caption(75, y + 1, 60, "First Name")
    f.value(75, y + 4.5, 60, p(19), 9)
    f.caption(140, y + 1, 40, "Middle Name")
    f.value(140, y + 4.5, 40, p(20), 9)
    f.caption(182, y + 1, 10, "Age")
    f.value(182, y + 4.5, 10, p(21), 8)
    f.caption(194, y + 1, 10, "Sex")
    f.value(194, y + 4.5, 10, p(22), 8)
    f.rule(LEFT, y + 9.5, RIGHT, y + 9.5)
    f.caption(12, y + 10, 30, "Date Admitted")
    f.value(12, y + 13.5, 30, p(24), 8)
    if with_times:
        f.caption(44, y + 10, 25, "Time")
        f.value(44, y + 13.5, 25, p(26), 8)
    f.caption(72, y + 10, 30, "Date Discharged")
    f.value(72, y + 13.5, 30, p(25), 8)
    if with_times:
        f.caption(104, y + 10, 25, "Time")
        f.value(104, y + 13.5, 25, p(27), 8)
    f.caption(132, y + 10, 25, "Days")
    f.value(132, y + 13.5, 25, p(28), 8)
    f.caption(160, y + 10, 40, "Date of Birth")
    f.value(160, y + 13.5, 40, p(98), 8)
    f.rule(LEFT, y + 18.5, RIGHT, y + 18.5)
    f.caption(12, y + 19, 60, "Admitting Diagnosis")
    f.value(12, y + 22.5, 190, p(23), 8)
    return y + 30


def diagnoses_list(f, y, count, with_codes=True):
    """Final diagnoses 1 to count, with their ICD codes; below them, inside
    the box, all the claim's diagnoses as one text when they are more than
    its rows, or when the print left the rows empty (layouts #2 and #3)."""
    rows = count
    f.box(LEFT, y, WIDTH, 14 + 4.5 * rows)
    f.caption(12, y + 1, 120, "Final Diagnosis")
    if with_codes:
        f.caption(170, y + 1, 30, "ICD-10 Code")
    for k in range(1, rows + 1):
        yy = y + 4.5 * k
        f.value(12, yy, 150 if with_codes else 190, p(description(k)), 7)
        if with_codes:
            f.value(170, yy, 34, p(code(k)), 7)
    f.add('field at=%s,%s size=%s,8 value=%s font-size=6 grow visible=(%s > %d or %s = "")' % (
        fmt(LEFT + 2), fmt(y + 5 + 4.5 * rows), fmt(WIDTH - 4), p(51), p(91), rows, p(description(1))))
    return y + 17 + 4.5 * rows


def charges(f, y):
    f.heading(y, "PART III - CHARGES AND BENEFITS")
    y += 5
    rows = ["a. Room and Board", "b. Drugs & Medicines", "c. Xray/Lab/Others", "d. O.R. Fee",
            "e. Meds bought & Lab performed outside hosp. during conf'nt"]
    f.box(LEFT, y, WIDTH, 36)
    f.caption(12, y + 1, 80, "Charges")
    f.caption(100, y + 1, 30, "Actual Charges")
    f.caption(135, y + 1, 30, "Hospital Claim")
    f.caption(170, y + 1, 30, "Patient Claim")
    f.rule(LEFT, y + 5, RIGHT, y + 5)
    for i, label in enumerate(rows):
        yy = y + 6 + 4.5 * i
        f.caption(12, yy, 86, label, 6)
        f.value(100, yy, 30, p(30 + i), 8, "align=right")
        f.value(135, yy, 30, p(35 + i), 8, "align=right")
        f.value(170, yy, 30, p(40 + i), 8, "align=right")
    f.rule(LEFT, y + 29.5, RIGHT, y + 29.5)
    f.caption(12, y + 31, 60, "TOTAL", 7, "bold ")
    f.value(100, y + 30.5, 30, p(45), 8, "bold align=right")
    f.value(135, y + 30.5, 30, p(46), 8, "bold align=right")
    f.value(170, y + 30.5, 30, p(47), 8, "bold align=right")
    return y + 38


def hmo_discounts(f, y):
    """The older forms of one site: HMO shares and discounts by category."""
    f.box(LEFT, y, WIDTH, 10)
    f.caption(12, y + 1, 20, "Less HMO")
    f.caption(12, y + 5.5, 20, "Less Discount")
    # The positions hold these amounts only on an old claim's form; a later
    # claim's hold other things (its confinement information, one site's
    # tags), which have no box here.
    older = 'visible=({@Period} = "old")'
    for i in range(4):
        f.value(36 + 34 * i, y + 0.5, 32, p(110 + i), 7, "align=right " + older)
        f.value(36 + 34 * i, y + 5, 32, p(115 + i), 7, "align=right " + older)
    f.value(172, y + 0.5, 32, p(114), 7, "bold align=right " + older)
    f.value(172, y + 5, 32, p(119), 7, "bold align=right " + older)
    return y + 12


def doctors(f, y, cardiologist, dates, physician_date=False):
    f.heading(y, "PROFESSIONAL FEES / CHARGES")
    y += 5
    roles = [("Attending Physician", 0), ("Surgeon", 1), ("Anesthesiologist", 2)]
    height = 14 * (len(roles) + (1 if cardiologist else 0)) + 6
    f.box(LEFT, y, WIDTH, height)
    f.caption(12, y + 1, 60, "Name of Doctor / Accreditation No. / TIN")
    f.caption(90, y + 1, 50, "Services Performed")
    f.caption(142, y + 1, 20, "Actual PF")
    f.caption(164, y + 1, 20, "PhilHealth")
    f.caption(186, y + 1, 18, "Patient")
    y += 5
    date_of = {0: 385, 1: 99, 2: 100}
    for caption, r in roles:
        first = 53 + 7 * r
        f.rule(LEFT, y, RIGHT, y)
        f.caption(12, y + 0.5, 40, caption, 6, "bold ")
        f.value(12, y + 4, 76, p(first), 8)
        f.value(12, y + 8, 76, '(%s & "   " & %s)' % (p(first + 1), p(first + 2)), 7)
        f.add("field at=90,%s size=50,9 value=%s font-size=7 grow" % (fmt(y + 4), p(first + 3)))
        f.value(142, y + 4, 20, p(first + 4), 7, "align=right")
        f.value(164, y + 4, 20, p(first + 5), 7, "align=right")
        f.value(186, y + 4, 18, p(first + 6), 7, "align=right")
        # The physician's date only on the All Case Rates form; it has a
        # position of its own, apart from the tracking number's bars (109).
        if dates and (r != 0 or physician_date):
            f.value(142, y + 8, 62, '("Date: " & %s)' % p(date_of[r]), 6, "align=right")
        y += 14
    if cardiologist:
        f.rule(LEFT, y, RIGHT, y)
        f.caption(12, y + 0.5, 40, "Cardiologist", 6, "bold ")
        f.value(12, y + 4, 76, p(101), 8)
        f.value(12, y + 8, 76, p(102), 7)
        f.add("field at=90,%s size=50,9 value=%s font-size=7 grow" % (fmt(y + 4), p(103)))
        f.value(142, y + 4, 20, p(104), 7, "align=right")
        f.value(164, y + 4, 20, p(105), 7, "align=right")
        f.value(186, y + 4, 18, p(106), 7, "align=right")
        f.value(142, y + 8, 62, '("Date: " & %s)' % p(107), 6, "align=right")
        y += 14
    return y + 3


def certification(f, y):
    f.heading(y, "PART IV - CERTIFICATION OF THE HEALTH CARE INSTITUTION")
    y += 5
    f.box(LEFT, y, WIDTH, 24)
    f.caption(12, y + 1, 190, "I certify that the services rendered were recorded in the patient's chart and "
                              "health care institution records and that the herein information given are true and correct.")
    f.value(20, y + 11, 90, p(48), 9, "bold align=center")
    f.rule(20, y + 16, 110, y + 16)
    f.caption(20, y + 16.5, 90, "Signature over printed name of authorized HCI representative", 6, "align=center ")
    f.value(20, y + 20, 90, p(50), 7, "align=center")
    f.value(130, y + 11, 60, p(49), 9, "align=center")
    f.rule(130, y + 16, 190, y + 16)
    f.caption(130, y + 16.5, 60, "Date Signed", 6, "align=center ")
    return y + 26


def options(f, x, y):
    """The tracking number's barcode, shown when the option asks for it."""
    f.add("barcode at=%s,%s size=58,9 value=%s visible=ShowTrackingNumber" % (fmt(x), fmt(y), p(109)))


# ---------------------------------------------------------------- the three forms


def old_form(f, variant):
    names = {"standard": "CLAIM FORM 2", "icd": "CLAIM FORM 2", "maternity": "CLAIM FORM 2",
             "tbdots": "CLAIM FORM 2"}
    sub = {"standard": "(Health Care Institution Claim Form)",
           "icd": "(Health Care Institution Claim Form, with ICD-10 codes)",
           "maternity": "(Maternity Care Package)", "tbdots": "(TB-DOTS Package)"}[variant]
    title(f, 6, names[variant], sub)
    options(f, 80, 6)
    y = institution(f, 22)
    y = member(f, y)
    y = patient(f, y, with_times=False)
    f.caption(12, y - 1, 28, "Case Type")
    f.value(40, y - 1.5, 20, p(52), 8, "bold")
    y = diagnoses_list(f, y + 3, 7 if variant != "standard" else 5, with_codes=variant != "standard")
    y = charges(f, y)
    y = hmo_discounts(f, y)
    # The TB-DOTS form prints New-schedule claims too (the main window's
    # standard new form): it has the cardiologist's place.
    y = doctors(f, y, cardiologist=variant == "tbdots", dates=True)
    certification(f, y)


def new_form(f, layout):
    title(f, 6, "CLAIM FORM 2", "(Revised) Health Care Institution Claim Form")
    options(f, 80, 6)
    y = institution(f, 22)
    y = member(f, y)
    y = patient(f, y)
    f.caption(12, y - 1, 20, "Case Type")
    f.value(32, y - 1.5, 14, p(52), 8, "bold")
    f.caption(50, y - 1, 10, "RVS")
    f.value(60, y - 1.5, 30, p(95), 8)
    f.caption(95, y - 1, 20, "Illness Code")
    f.value(115, y - 1.5, 30, p(96), 8)
    f.caption(150, y - 1, 12, "Room")
    f.value(162, y - 1.5, 40, p(97), 8)
    f.add('text  at=%s,%s size=60,4 font-size=8 bold visible=({?WITHPACKAGE}) text="WITH PACKAGE"' % (fmt(LEFT + 2), fmt(y + 3)))
    # Layout #3 prints the final diagnoses as one text.
    if layout != 3:
        y = diagnoses_list(f, y + 8, 7)
    else:
        y += 8
        f.add("field at=%s,%s size=%s,8 value=%s font-size=6 grow" % (fmt(LEFT + 2), fmt(y), fmt(WIDTH - 4), p(51)))
        y += 10
    # The layouts differ by the order of their parts.
    if layout == 2:
        y = doctors(f, y, cardiologist=True, dates=True)
        y = charges(f, y)
    else:
        y = charges(f, y)
        y = doctors(f, y, cardiologist=True, dates=True)
    # One site's out-patient tags, of a New-schedule claim only: a later
    # claim's confinement information has no box here.
    tags = 'visible=({@Period} = "new")'
    f.value(LEFT + 2, y, WIDTH - 4, '(%s & "  " & %s & "  " & %s & "  " & %s & "  " & %s)' % (
        p(111), p(112), p(114), p(115), p(116)), 6, tags)
    f.value(LEFT + 2, y + 4, WIDTH - 4, '(%s & "  " & %s & "  " & %s)' % (p(118), p(120), p(121)), 6, tags)
    y += 9
    f.caption(12, y, 28, "Operation Date")
    if f.fills(p(93)):
        f.value(40, y - 0.5, 40, "{@OperationDate}", 7)
    certification(f, y + 5)


# Position 93 holds the surgeon's operation date, or the cash-medicines flag
# where the hospital keeps cash medicines (given after the doctors): the
# form prints a date, never the flag.
OPERATION_DATE = 'formula OperationDate = if %s = "True" or %s = "False" then "" else %s' % (p(93), p(93), p(93))


def page_formula(name, slot_of):
    """The slot of a diagnosis row on the page shown: row r of page n is diagnosis 4(n-1)+r."""
    parts = []
    for page in range(10, 1, -1):
        parts.append('if {?PAGE} = "%d" then %s else ' % (page, slot_of(page)))
    return "formula %s = %s%s" % (name, "".join(parts), slot_of(1))


def acr_form(f):
    title(f, 6, "CLAIM FORM 2", "(Revised September 2013) All Case Rates")
    options(f, 80, 6)
    f.value(150, 14, 55.9, '("Page " & {?PAGE})', 7, "align=right")
    y = institution(f, 22)
    f.heading(y, "PART II - PATIENT CONFINEMENT INFORMATION")
    y = patient(f, y + 5)
    # Referral, disposition, accommodation.
    f.box(LEFT, y, WIDTH, 30)
    f.caption(12, y + 1, 58, "Was patient referred by another HCI?")
    f.mark(70, y + 1, flag(111))
    f.caption(75, y + 1, 10, "Yes")
    f.value(90, y + 0.5, 112, p(112), 7)
    f.value(12, y + 5, 95, p(113), 7)
    f.value(110, y + 5, 94, p(114), 7)
    f.rule(LEFT, y + 10, RIGHT, y + 10)
    f.caption(12, y + 10.5, 40, "Patient Disposition")
    # Each choice as wide as its label needs.
    dispositions = [("I", "Improved", 22), ("R", "Recovered", 24), ("H", "Home/Discharged Against Medical Advice", 48),
                    ("A", "Absconded", 26), ("E", "Expired", 22), ("T", "Transferred", 28)]
    x = 12
    for code_, label, w in dispositions:
        f.mark(x, y + 14.5, '{?DISPOSITION} = "%s"' % code_)
        f.caption(x + 4, y + 14.5, w - 4, label, 5)
        x += w
    f.caption(12, y + 19, 28, "Time of death")
    f.value(40, y + 18.5, 40, p(29), 7)
    f.rule(LEFT, y + 23, RIGHT, y + 23)
    f.caption(12, y + 24, 30, "Accommodation")
    f.mark(45, y + 24, '{?ACCOMMODATION} = "P"')
    f.caption(49, y + 24, 20, "Private")
    f.mark(75, y + 24, '{?ACCOMMODATION} = "N"')
    f.caption(79, y + 24, 36, "Non-Private (Charity/Service)")
    y += 32

    # Discharge diagnoses, four to a page.
    f.box(LEFT, y, WIDTH, 25)
    heads = [(12, "Discharge Diagnosis"), (85, "ICD-10 Code"), (108, "Laterality"), (125, "Related Procedure"),
             (165, "Date of Procedure"), (188, "RVS Code")]
    for i, (x, h) in enumerate(heads):
        f.caption(x, y + 1, (heads[i + 1][0] if i + 1 < len(heads) else RIGHT) - x, h)
    for row in range(1, 5):
        yy = y + 1 + 5 * row
        f.value(12, yy, 72, "{@D%d}" % row, 7)
        f.value(85, yy, 22, "{@C%d}" % row, 7)
        f.value(108, yy, 16, "{@L%d}" % row, 7)
        f.value(125, yy, 39, "{@R%d}" % row, 6)
        f.value(165, yy, 22, "{@O%d}" % row, 6)
        f.value(188, yy, 17, "{@V%d}" % row, 6)
    y += 27

    # Special considerations.
    f.heading(y, "SPECIAL CONSIDERATIONS")
    y += 5
    f.box(LEFT, y, WIDTH, 52)
    procedures = [(116, 124, "Hemodialysis"), (117, 125, "Peritoneal Dialysis"), (118, 126, "Radiotherapy (LINAC)"),
                  (119, 127, "Radiotherapy (COBALT)"), (120, 128, "Blood transfusion"), (121, 129, "Brachytherapy"),
                  (122, 130, "Chemotherapy"), (123, 131, "Simple Debridement")]
    for i, (on, dates, label) in enumerate(procedures):
        yy = y + 1 + 4 * i
        f.mark(12, yy, flag(on))
        f.caption(16, yy, 40, label)
        f.value(60, yy - 0.5, 144, p(dates), 6)
    yy = y + 34
    f.rule(LEFT, yy, RIGHT, yy)
    f.caption(12, yy + 0.5, 30, "Z-Benefit Package Code")
    f.value(45, yy, 30, p(132), 7)
    f.caption(80, yy + 0.5, 15, "TB-DOTS")
    f.value(95, yy, 20, p(147), 7)
    f.caption(120, yy + 0.5, 30, "Laboratory Number")
    f.value(150, yy, 54, p(149), 7)
    f.caption(12, yy + 4.5, 40, "MCP dates of prenatal check-ups")
    f.value(55, yy + 4, 150, '(%s & "   " & %s & "   " & %s & "   " & %s)' % (p(150), p(151), p(152), p(153)), 7)
    f.caption(12, yy + 8.5, 48, "Animal bite: Day 0 / 3 / 7 / RIG / Others")
    f.value(60, yy + 8, 145, '(%s & "   " & %s & "   " & %s & "   " & %s & "   " & %s)' % (
        p(133), p(134), p(135), p(136), p(137)), 7)
    f.caption(12, yy + 12.5, 28, "Newborn care")
    f.value(40, yy + 12, 30, p(148), 7)
    encs = ["ENCIDON", "ENCESTSC", "ENCTCC", "ENCEP", "ENCWOTN", "ENCVKA", "ENCBCGV", "ENCNSOMBFEBFI", "ENCHEPAB"]
    for i, name in enumerate(encs):
        f.mark(75 + 14 * i, yy + 12.5, '{?%s} = "1"' % name)
    y += 54

    # The benefits.
    f.box(LEFT, y, WIDTH, 9)
    f.caption(12, y + 1, 40, "First Case Rate")
    f.value(12, y + 4.5, 80, p(194), 9, "bold")
    f.caption(110, y + 1, 40, "Second Case Rate")
    f.value(110, y + 4.5, 80, p(195), 9, "bold")
    y += 11
    y = doctors(f, y, cardiologist=True, dates=True, physician_date=True)
    certification(f, y)


def acr_formulas():
    out = []
    columns = [("D", description), ("C", code), ("L", laterality), ("R", related), ("O", operated), ("V", rvs)]
    for letter, position in columns:
        for row in range(1, 5):
            out.append(page_formula("%s%d" % (letter, row), lambda page, r=row, pos=position: p(pos(4 * (page - 1) + r))))
    return out


def form4(f):
    title(f, 6, "CLAIM FORM 4", "(Clinical Record of the Confinement)")
    y = institution(f, 22)
    for caption, height in [("PATIENT", 14), ("CHIEF COMPLAINT / REASON FOR ADMISSION", 20),
                            ("BRIEF HISTORY OF PRESENT ILLNESS", 36), ("PERTINENT PHYSICAL EXAMINATION FINDINGS", 36),
                            ("COURSE IN THE WARD", 60), ("DRUGS AND MEDICINES", 50), ("OUTCOME OF TREATMENT", 20)]:
        f.box(LEFT, y, WIDTH, height)
        f.caption(12, y + 1, 190, caption, 6, "bold ")
        y += height + 2
    if f.printed:
        f.add('line  from=120,%s to=200,%s width=0.2' % (fmt(y + 12), fmt(y + 12)))
        f.add('text  at=120,%s size=80,4 font-size=6 align=center text="Signature over printed name of attending physician"' % fmt(y + 12.5))


def part4_and_5(f):
    """The certifications of a claim on a page of their own: the signatory fills Part IV."""
    f.add('text  at=%s,8 size=%s,6 font-size=12 bold align=center text="CLAIM FORM 2 - PARTS IV AND V"' % (fmt(LEFT), fmt(WIDTH)))
    y = 20
    f.add('text  at=%s,%s size=%s,4.5 font-size=8 bold text="PART IV - CERTIFICATION OF THE HEALTH CARE INSTITUTION"' % (fmt(LEFT), fmt(y), fmt(WIDTH)))
    f.add("box   at=%s,%s size=%s,30 width=0.3" % (fmt(LEFT), fmt(y + 5), fmt(WIDTH)))
    f.add('text  at=12,%s size=190,8 font-size=7 text="I certify that the services rendered were recorded in the patient\'s chart and health care institution records and that the herein information given are true and correct."' % fmt(y + 6))
    f.add("field at=20,%s size=90,5 value={?SIGNATORY} font-size=9 bold align=center" % fmt(y + 18))
    f.add("line  from=20,%s to=110,%s width=0.2" % (fmt(y + 24), fmt(y + 24)))
    f.add("field at=20,%s size=90,4 value={?CAPACITY} font-size=7 align=center" % fmt(y + 25))
    f.add("line  from=130,%s to=190,%s width=0.2" % (fmt(y + 24), fmt(y + 24)))
    f.add('text  at=130,%s size=60,4 font-size=6 align=center text="Date Signed"' % fmt(y + 25))
    y += 40
    f.add('text  at=%s,%s size=%s,4.5 font-size=8 bold text="PART V - CONSENT TO ACCESS PATIENT RECORD/S AND CERTIFICATION OF THE MEMBER"' % (fmt(LEFT), fmt(y), fmt(WIDTH)))
    f.add("box   at=%s,%s size=%s,44 width=0.3" % (fmt(LEFT), fmt(y + 5), fmt(WIDTH)))
    f.add('text  at=12,%s size=190,12 font-size=7 text="I hereby consent to the examination by PhilHealth of the patient\'s medical records for the sole purpose of verifying the veracity of this claim, and certify that the information given is true and correct."' % fmt(y + 6))
    f.add("line  from=20,%s to=110,%s width=0.2" % (fmt(y + 36), fmt(y + 36)))
    f.add('text  at=20,%s size=90,4 font-size=6 align=center text="Signature over printed name of member or representative"' % fmt(y + 37))
    f.add("line  from=130,%s to=190,%s width=0.2" % (fmt(y + 36), fmt(y + 36)))
    f.add('text  at=130,%s size=60,4 font-size=6 align=center text="Date Signed"' % fmt(y + 37))


# The blank forms and the Part IV and V page: their own parameters, first
# the hospital header (1 to 8) or the signatory (1 and 2).
HOSPITAL = [NAMES[i] for i in range(1, 9)]
BLANKS = [
    ("BlankForm2.rpt", "A blank old Claim Form 2: the hospital's header, the rest filled by hand.",
     lambda f: old_form(f, "standard"), HOSPITAL),
    ("NewClaimWithICDBlank.rpt", "A blank Claim Form 2 of the new format: the hospital's header, the rest by hand.",
     lambda f: new_form(f, 1), HOSPITAL),
    ("BlankForm4.rpt", "A blank Form IV: the hospital's header, the rest by hand.", form4, HOSPITAL),
    ("ClaimNewPart4.rpt", "Parts IV and V of a claim's Claim Form 2 on a page of their own, signed by the "
     "hospital's signatory.", part4_and_5, ["SIGNATORY", "CAPACITY"]),
]


def write_blank(name, about, layout, params):
    f = Form(True, set(params))
    layout(f)
    out = ["# " + about, "# Written by scripts/claim-form-2-templates.py.", "units mm",
           "page size=folio orientation=portrait margins=0", 'font "DejaVu Sans" 8', ""]
    for i, param in enumerate(params):
        out.append('parameter %d "%s" text' % (i + 1, param))
    out.append("")
    out.append("band detail height=330.2")
    out.extend(f.lines)
    out.append("end")
    with open(os.path.join(ROOT, name), "w") as fh:
        fh.write("\n".join(out) + "\n")


# ---------------------------------------------------------------- files

TEMPLATES = [
    ("NewClaim.rpt", "The old Claim Form 2, printed on plain paper.", "old", "standard", True),
    ("NewClaimWithICD.rpt", "The old Claim Form 2 with the diagnoses' ICD-10 codes, printed.", "old", "icd", True),
    ("NewClaimWithICD_PrePrinted.rpt", "The old Claim Form 2 with ICD-10 codes, on the pre-printed sheet.", "old", "icd", False),
    ("NewClaimMaternity.rpt", "The old Claim Form 2 of the maternity care package, printed.", "old", "maternity", True),
    ("NewClaimMaternity_Preprinted.rpt", "The old maternity Claim Form 2, on the pre-printed sheet.", "old", "maternity", False),
    ("NewClaimTBDots.rpt", "Claim Form 2 of a TB-DOTS claim, printed.", "old", "tbdots", True),
    ("NewClaimTBDotsPreprinted.rpt", "Claim Form 2 of a TB-DOTS claim, on the pre-printed sheet.", "old", "tbdots", False),
    ("NewClaimForm2.rpt", "The New-schedule Claim Form 2, layout #1, printed.", "new", 1, True),
    ("NewClaimForm2_Preprinted.rpt", "The New-schedule Claim Form 2, layout #1, on the pre-printed sheet.", "new", 1, False),
    ("NewClaimForm2_2.rpt", "The New-schedule Claim Form 2, layout #2 (doctors before charges), printed.", "new", 2, True),
    ("HOVEK/NewClaimForm2_Preprinted.rpt", "The New-schedule Claim Form 2, layout #2, on the pre-printed sheet.", "new", 2, False),
    ("NewClaimForm2_3.rpt", "The New-schedule Claim Form 2, layout #3, printed.", "new", 3, True),
    ("NewClaimForm2_Preprinted_3.rpt", "The New-schedule Claim Form 2, layout #3, on the pre-printed sheet.", "new", 3, False),
    ("NewClaimForm2ACR.rpt", "The All Case Rates Claim Form 2, printed; four diagnoses to a page.", "acr", None, True),
    ("HOVEK/NewClaimForm2ACR_PrePrinted.rpt", "The All Case Rates Claim Form 2 on the pre-printed sheet; four diagnoses to a page.", "acr", None, False),
]


def write(name, about, family, variant, printed):
    f = Form(printed)
    if family == "old":
        old_form(f, variant)
    elif family == "new":
        new_form(f, variant)
    else:
        acr_form(f)
    out = ["# " + about,
           "# Filled by position (1 to 385) by the Claim Form 2 printers; written by",
           "# scripts/claim-form-2-templates.py.",
           "units mm",
           "page size=folio orientation=portrait margins=0",
           'font "DejaVu Sans" 8', ""]
    for position in range(1, 386):
        extra = ' default="1"' if position == 196 else ""
        out.append('parameter %d "%s" %s%s' % (position, NAMES[position], kind(position), extra))
    out.append("")
    out.append("formula Options = BooleanVar ShowTrackingNumber:=false")
    # The claim's period ("old", "new" or "acr"), which the printers set.
    out.append('formula Period = "old"')
    if family == "new":
        out.append(OPERATION_DATE)
    if family == "acr":
        out.extend(acr_formulas())
    out.append("")
    out.append("band detail height=330.2")
    out.extend(f.lines)
    out.append("end")
    path = os.path.join(ROOT, name)
    with open(path, "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    for t in TEMPLATES:
        write(*t)
    for b in BLANKS:
        write_blank(*b)
