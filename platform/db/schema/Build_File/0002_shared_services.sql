-- The insurer's charge category of a revenue code: '1' room and board,
-- '2' drugs and medicines, '3' X-ray, laboratory and others, '4' O.R. fee.
-- Revenue codes without one (doctors' fees, payments) are no hospital charges.
ALTER TABLE Build_File.tbcoRevenueCode ADD COLUMN PHICCategory TEXT;
