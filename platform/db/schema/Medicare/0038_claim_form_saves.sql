-- The saves of a claim form from the entry windows: how many so far, and
-- who made the last one and when. A window notes the count as it opens; its
-- save counts one more only while the header still holds that count, so a
-- window left open while another saved the claim saves nothing over it.
ALTER TABLE Medicare.tbMedPatient ADD COLUMN FormSaveCount INT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN FormSavedBy TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN FormSavedDate DATETIME;
