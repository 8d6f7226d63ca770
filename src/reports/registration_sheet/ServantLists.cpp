#include "reports/registration_sheet/ServantLists.h"

#include "data/Dataset.h"
#include "engine/Components.h"

namespace koru::reports::registration_sheet {

ServantLists::ServantLists(data::Dataset& servants, data::Dataset& dependants,
                           data::Dataset& telephones, engine::Label& firstTelephone,
                           engine::Label& secondTelephone, QObject* parent)
    : QObject(parent),
      servants_(servants),
      dependants_(dependants),
      telephones_(telephones),
      firstTelephone_(firstTelephone),
      secondTelephone_(secondTelephone) {
    // Opening the servant query announces the row it stands on with afterScroll too, so this
    // one notification covers both the open and every later move.
    connect(&servants_, &data::Dataset::afterScroll, this, &ServantLists::refresh);
}

void ServantLists::clear() {
    firstTelephone_.setCaption(QString());
    secondTelephone_.setCaption(QString());
    dependants_.close();
}

void ServantLists::refresh() {
    // Cleared first, so that a failing query (or no servant at all) leaves no list of the
    // previous servant behind.
    clear();
    if (!servants_.isOpen() || servants_.currentRow() < 0) return;
    const QVariant id = servants_.value(QStringLiteral("id"));
    dependants_.setParameter(QStringLiteral("id"), id.isNull() ? id : QVariant(id.toLongLong()));
    dependants_.open();

    telephones_.close();
    telephones_.setParameter(QStringLiteral("id"), id.isNull() ? id : QVariant(id.toLongLong()));
    telephones_.open();
    if (telephones_.isEmpty()) return;
    telephones_.first();
    firstTelephone_.setCaption(telephones_.text(QStringLiteral("NUMERO")));
    telephones_.next();
    if (!telephones_.eof()) secondTelephone_.setCaption(telephones_.text(QStringLiteral("NUMERO")));
}

}  // namespace koru::reports::registration_sheet
