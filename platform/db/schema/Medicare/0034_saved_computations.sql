-- The day a claim was computed is the time of its latest saved computation
-- in the activity log: an index of those rows alone (claim, time) gives it
-- without reading the log. The lists' condition on the remark is written as
-- this index has it, so that both engines know the index holds its rows.
CREATE INDEX ix_tbMedLogs_SavedComputation ON Medicare.tbMedLogs (IDNum, loginperiod)
    WHERE remarks LIKE '%- Click Save Computation';
