-- What the claim XML files carry besides the claim as entered and computed.

-- The hospital's account on the insurer's eClaims portal: its user name, its
-- password kept scrambled as the access codes of the accounts table are,
-- and the hospital's e-mail address.
ALTER TABLE Medicare.tbMedHospital ADD COLUMN HospitalEmail TEXT;
ALTER TABLE Medicare.tbMedHospital ADD COLUMN eClaimsUserName TEXT;
ALTER TABLE Medicare.tbMedHospital ADD COLUMN eClaimsPassword TEXT;

-- The insurer's code of each membership type in the claim files ('S'
-- employed private, 'G' employed government, 'I' indigent, 'NS'
-- individually paying, 'NO' overseas worker, 'PS' and 'PG' non-paying).
ALTER TABLE Medicare.tbmedtype ADD COLUMN eClaimsCode TEXT;

-- How the insurer reaches a member.
ALTER TABLE Medicare.tbMedMember ADD COLUMN LandlineNo TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN MobileNo TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN EmailAddress TEXT;

-- The accreditation code of the health care institution a patient was
-- transferred to, the Z-benefit's pre-authorisation date and what the
-- animal-bite package's "others" was.
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ReferralIHCPAccreCode TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ZBPPreAuthDate DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ABPackageSpecify TEXT;

-- Claim Form 3 of a claim: the clinical record (complaint, history, course
-- in the ward, findings, physical examination) and the maternity record
-- (prenatal care, clinical history, obstetric and medical or surgical risk
-- factors; each factor a flag).
CREATE TABLE Medicare.tbMedClaimForm3 (
    IDNum TEXT NOT NULL PRIMARY KEY,
    ChiefComplaint TEXT,
    BriefHistory TEXT,
    CourseWard TEXT,
    PertinentFindings TEXT,
    BP TEXT,
    CR TEXT,
    RR TEXT,
    Temp TEXT,
    HEENT TEXT,
    ChestLungs TEXT,
    CVS TEXT,
    Abdomen TEXT,
    GUIE TEXT,
    SkinExtremities TEXT,
    NeuroExam TEXT,
    PrenatalConsultation DATETIME,
    MCPOrientation BIT,
    ExpectedDeliveryDate DATETIME,
    VitalSigns BIT,
    PregnancyLowRisk BIT,
    LMP DATETIME,
    MenarcheAge TEXT,
    ObstetricG TEXT,
    ObstetricP TEXT,
    Obstetric_T TEXT,
    Obstetric_P TEXT,
    Obstetric_A TEXT,
    Obstetric_L TEXT,
    MultiplePregnancy BIT,
    OvarianCyst BIT,
    MyomaUteri BIT,
    PlacentaPrevia BIT,
    Miscarriages BIT,
    StillBirth BIT,
    PreEclampsia BIT,
    Eclampsia BIT,
    PrematureContraction BIT,
    Hypertension BIT,
    HeartDisease BIT,
    Diabetes BIT,
    ThyroidDisaster BIT,
    Obesity BIT,
    Asthma BIT,
    Epilepsy BIT,
    RenalDisease BIT,
    BleedingDisorders BIT,
    PreviousCS BIT,
    UterineMyomectomy BIT
);

-- The prenatal consultations of a maternity claim, in their order.
CREATE TABLE Medicare.tbMedPrenatalConsultation (
    IDNum TEXT NOT NULL,
    VisitNum INT NOT NULL,
    VisitDate DATETIME,
    AOGWeeks TEXT,
    Weight TEXT,
    CardiacRate TEXT,
    RespiratoryRate TEXT,
    BloodPressure TEXT,
    Temperature TEXT,
    PRIMARY KEY (IDNum, VisitNum)
);

-- What the patient bought outside the hospital for the stay (the purchases
-- of Claim Form 2 not in the hospital's charges): drugs and medicines, and
-- diagnostic examinations, one row each in their order; and the receipt of
-- the purchases with its item.
CREATE TABLE Medicare.tbMedClaimDrugPurchase (
    IDNum TEXT NOT NULL,
    LineNum INT NOT NULL,
    PurchaseDate DATETIME,
    DrugCode TEXT,
    PNDFCode TEXT,
    GenericName TEXT,
    BrandName TEXT,
    Preparation TEXT,
    Quantity DECIMAL,
    PRIMARY KEY (IDNum, LineNum)
);

CREATE TABLE Medicare.tbMedClaimExamPurchase (
    IDNum TEXT NOT NULL,
    LineNum INT NOT NULL,
    DiagnosticDate DATETIME,
    DiagnosticType TEXT,
    DiagnosticName TEXT,
    Quantity DECIMAL,
    PRIMARY KEY (IDNum, LineNum)
);

CREATE TABLE Medicare.tbMedClaimReceipt (
    IDNum TEXT NOT NULL PRIMARY KEY,
    CompanyName TEXT,
    CompanyTIN TEXT,
    BIRPermitNumber TEXT,
    ReceiptNumber TEXT,
    ReceiptDate DATETIME,
    VATExemptSale MONEY,
    VAT MONEY,
    Total MONEY,
    ItemQuantity DECIMAL,
    ItemUnitPrice MONEY,
    ItemDescription TEXT,
    ItemAmount MONEY
);
