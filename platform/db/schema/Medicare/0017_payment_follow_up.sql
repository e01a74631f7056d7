-- What the follow-up of a claim keeps on its header: the denied mark (with
-- the remark and user of its last change), the refunded mark and the day of
-- the refund, and the denial record: the regional office's denial and its
-- reason, the appeal to the main office, the approval, and the main
-- office's own denial and reason.
ALTER TABLE Medicare.tbMedPatient ADD COLUMN isDenied BIT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DeniedRemarks TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DeniedBy TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN isRefunded BIT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN RefundDate DATETIME;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DateDenied DATETIME;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DateAppealMain DATETIME;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DateApproved DATETIME;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DateDeniedMain DATETIME;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN ReasonDeniedMain TEXT;

-- A payment is one of its claim's by its order: two workstations adding a
-- payment to one claim at once cannot both take the same order.
CREATE UNIQUE INDEX ux_tbMedPayment_Order ON Medicare.tbMedPayment (IdNum, PaymentOrder);
