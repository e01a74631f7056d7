/*
 * Prints a claim's signature form three doctors at a time. print() turns the claim's doctor-page
 * figure into a page count, pagePlan() gives each page its doctor positions, and each page then
 * opens the viewer once with its own inputs.
 */
#include "admin/ClaimSignatureForm.h"

#include "common/PatientLookups.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

#include <cmath>

namespace cd::csf {

int pageCount(const QString &doctorPages)
{
    // Text that is no number counts as zero and so gives no page.
    const double d = fmt::readNumber(doctorPages.trimmed()).value_or(0.0);
    if (d <= 0)
        return 0;
    // Three doctors a page, the last page holding those left: never a page
    // that prints no doctor after the claim's last.
    const long doctors = std::lround(d * 3);
    // Rounds up to whole pages: "1.3333" times 3 is 3.9999, rounded to 4 doctors, and (4 + 2) / 3
    // gives 2 pages.
    return int((doctors + 2) / 3);
}

std::vector<std::array<int, 3>> pagePlan(int pages)
{
    std::vector<std::array<int, 3>> plan;
    // A count of zero also gets the first page, so a claim without counted doctors still prints
    // one form.
    if (pages <= 1) {
        plan.push_back({1, 2, 3});
        return plan;
    }
    // Page k carries positions 3k-2 to 3k, however many doctors the claim has.
    for (int k = 1; k <= pages; ++k)
        plan.push_back({3 * k - 2, 3 * k - 1, 3 * k});
    return plan;
}

nav::ViewerInputs pageInputs(int reportType, const QString &signatoryId, const QString &userId, const QString &idNum,
                             const std::array<int, 3> &positions)
{
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 86);
    if (reportType >= 1 && reportType <= 5)
        in.set(QStringLiteral("ReportType"), reportType);
    in.set(QStringLiteral("SignatoryID"), signatoryId)
        .set(QStringLiteral("UserID"), userId)
        .set(QStringLiteral("IdNum"), idNum)
        .set(QStringLiteral("DocCount1"), positions[0])
        .set(QStringLiteral("DocCount2"), positions[1])
        .set(QStringLiteral("DocCount3"), positions[2]);
    return in;
}

void print(db::Database &db, int reportType, const QString &signatoryId, const QString &userId, const QString &idNum)
{
    // Blanks alone count as no claim; otherwise the key is passed on as given, not trimmed.
    if (idNum.trimmed().isEmpty()) {
        ui::msgBox(QString::fromLatin1(kNoClaim), ui::Buttons::OK | ui::Icon::Exclamation);
        return;
    }
    const int pages = pageCount(modTemp::GetDoctorPages(db, idNum));
    for (const auto &positions : pagePlan(pages))
        nav::navigator().showViewer(nav::Viewer::frmView, pageInputs(reportType, signatoryId, userId, idNum, positions),
                                    true);
}

} // namespace cd::csf
