#pragma once
// The build files component: the hospital's charge classification and
// revenue codes, and the eleven lists of chargeable items with their
// classification for the insurer's benefit (Build_File.tbcoChargeItem).
//
// An item is Medicare or Non-Medicare, of one Medicare type ("1" room and
// board, "2" drugs, "3" others, "4" operating room) and one category ("A" to
// "D"). A classification code is one of those eight, or empty: a write
// records the item as Medicare (or Non-Medicare) and sets the type or the
// category the code names, leaving the other as stored; an empty code
// changes neither.
#include "platform/components/DataComponent.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace cd {

class BuildFiles : public DataComponent {
public:
    BuildFiles();

    // The rows of an item search: Code, Description, then "X" or "" under M,
    // NM, RB, PH, OT, OR, A, B, C, D, and NC ("Y" for an other-revenue item
    // flagged Non-Medicare compensable, else "").
    struct ItemQuery {
        QString sql;
        db::Params params;
    };
    // Items of a list whose code or description begins with the text (any
    // letter case; the text matched as it stands), by description; an
    // empty text lists every item. extraCondition narrows it further (a
    // condition on i, the item, or r, its other-revenue row).
    static ItemQuery itemQuery(const db::Dialect &sql, const QString &listName, const QString &search,
                               const QString &extraCondition = {});
    // Records an item of a list as Medicare (or not) with a classification
    // code; throws db::DbError for an item the list lacks or a code that is
    // none of the eight.
    static void classify(db::Database &db, const QString &listName, const QString &itemCode, bool medicare,
                         const QString &classificationCode);

    class ItemList {
    public:
        ItemList(BuildFiles &owner, QString name) : owner_(owner), name_(std::move(name)) {}
        const QString &name() const { return name_; }
        db::Recordset Search(const QString &search);
        void UpdateMed(const QString &itemCode, const QString &classificationCode);

    private:
        BuildFiles &owner_;
        QString name_;
    };

    ItemList CTScan{*this, QStringLiteral("CTScan")};
    ItemList Drugs{*this, QStringLiteral("Drugs")};
    ItemList HeartStation{*this, QStringLiteral("HeartStation")};
    ItemList Laboratory{*this, QStringLiteral("Laboratory")};
    ItemList NuclearMed{*this, QStringLiteral("NuclearMed")};
    ItemList PhysicalTherapy{*this, QStringLiteral("PhysicalTherapy")};
    ItemList Respiratory{*this, QStringLiteral("Respiratory")};
    ItemList Xray{*this, QStringLiteral("Xray")};
    ItemList Ultrasound{*this, QStringLiteral("Ultrasound")};
    ItemList Others{*this, QStringLiteral("Others")};
    ItemList RevenueCenters{*this, QStringLiteral("RevenueCenters")};

    // The list of that name; nullptr for another name.
    ItemList *list(const QString &name);
};

} // namespace cd
