-- Who received a claim's Claim Form 1 and when: the clerk who saved it
-- first, and the day of that first save.
ALTER TABLE Medicare.tbMedForm1 ADD COLUMN Form1User TEXT;
ALTER TABLE Medicare.tbMedForm1 ADD COLUMN Form1date DATETIME;

-- The maternity care package record of a claim: one row per claim key. The
-- dates of the record are dates; the check boxes of a section travel as one
-- string of state digits (ObstetricRisk 9, MedSurgRisk 11, PostpartumCare
-- 7) and the follow-up visits' values as lists joined by ';' (6, 11 or 7
-- values); the other values as typed.
CREATE TABLE Medicare.tbMedMaternity (
    IDNum TEXT NOT NULL PRIMARY KEY,
    PrenatalDate DATETIME,
    PrenatalVitalSigns TEXT,
    PrenatalAscertain TEXT,
    MenstrualHistLMP DATETIME,
    MenarcheAge TEXT,
    ObstetricHist TEXT,
    ObstetricRisk TEXT,
    MedSurgRisk TEXT,
    AdmDiagnosis TEXT,
    BenefitsAvailment TEXT,
    ExpectedDeliveryDate DATETIME,
    VisitDate TEXT,
    AOG TEXT,
    Weight TEXT,
    CR TEXT,
    RR TEXT,
    BP TEXT,
    Temperature TEXT,
    DeliveryDate DATETIME,
    ObstetricIndex TEXT,
    AOGbyLMP TEXT,
    DeliveryManner TEXT,
    Presentation TEXT,
    FetalOutcome TEXT,
    Sex TEXT,
    BirthWeight TEXT,
    APGARScore TEXT,
    PostpartumDate DATETIME,
    DCRDate DATETIME,
    PostpartumCare TEXT,
    PospartumRemarks TEXT
);
