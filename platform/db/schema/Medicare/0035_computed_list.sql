-- The day a claim was computed is the time of its latest computation
-- history row, which every completed save of every computation window
-- writes: an index of those rows by claim and time gives it, one by time
-- the claims computed today. The activity log's rows of saved computations,
-- which one window alone wrote, no longer serve the list.
DROP INDEX Medicare.ix_tbMedComputedLog_IDNum;
CREATE INDEX ix_tbMedComputedLog_IDNum ON Medicare.tbMedComputedLog (IDNum, LogDate);
CREATE INDEX ix_tbMedComputedLog_LogDate ON Medicare.tbMedComputedLog (LogDate);
DROP INDEX Medicare.ix_tbMedLogs_SavedComputation;
