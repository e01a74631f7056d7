-- The case types of a claim under the older schedules, as the claim header,
-- the computation and the rate tables keep them ('O', 'I', 'C', 'D'), and
-- their names, which the reports print. The insurer's own codes: the same
-- four at every hospital. (Medicare.tbCaseType holds another list: the
-- case-type groups that some sites stage transmittals by.)
CREATE TABLE Medicare.tbMedCaseType (
    Code TEXT NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL
);

INSERT INTO Medicare.tbMedCaseType (Code, Name) VALUES
    ('O', 'Ordinary Case'),
    ('I', 'Intensive Case'),
    ('C', 'Catastrophic Case'),
    ('D', 'Super Catastrophic Case');
