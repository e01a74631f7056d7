-- The last direct-filing number drawn: a claim that the member files
-- directly, saved without an admission or visit, takes the next number
-- followed by "D". Empty until the first draw, which starts above the
-- highest such key on file.
ALTER TABLE Medicare.tbMedIndexNumber ADD COLUMN DirectNum INT;
