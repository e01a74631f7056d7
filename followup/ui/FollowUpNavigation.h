#pragma once
// How the program's navigator shows the follow-up windows, each with the
// inputs it is given.
#include "common/Navigator.h"

#include <QString>

namespace cd::followup {

// The windows that take no input (frmBatchUpdateDeniedClaims,
// frmCancellation, frmPettyCash, frmGenerateQO) and those that take the
// claim only (frmReason, frmDeferredClaims, frmPHICReceived).
bool isWindow(const QString &window);
bool isClaimWindow(const QString &window);
void showWindow(const QString &window);
void showClaimWindow(const QString &window, const QString &idNum);
void showViewTransmittal(const QString &viewType);
void showNearlyElapsedClaims();
void showORList(int descriptionType, int reportType);
void showStatusOfClaims(const QString &startDate, const QString &endDate);
void showMedPaymentByPatient(const nav::PaymentStatusInputs &inputs);
void showOREntry(int reportType);

} // namespace cd::followup
