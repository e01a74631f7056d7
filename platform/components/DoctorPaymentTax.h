#pragma once
// The figures of a doctor's payment from the insurer, as the doctors'
// payments window works them out and stores them. From a payment P (to the
// centavo): a doctor registered for VAT has VAT P - P / 1.12 and a taxable
// fee P less the VAT, so that the two add up to the payment; any other
// doctor no VAT and a taxable fee P. The tax withheld is rate x 0.01 x
// taxable fee (the rate in per cent) and the net P - tax. Each figure is to
// the centavo as money shows it (a half away from zero), and the next one
// is worked out from it: what a figure shows is what is stored. Every
// figure keeps the payment's sign, none is turned positive: the window
// refuses a payment below 0 before it works anything out.
namespace cd::doctors {

struct TaxableFee {
    double vat = 0;
    double taxable = 0;
};

TaxableFee taxableFee(double payment, bool vatRegistered);
double taxWithheld(double ratePercent, double taxableFee);
double netOfTax(double payment, double taxWithheld);

} // namespace cd::doctors
