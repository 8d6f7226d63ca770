#pragma once

#include <QObject>

namespace koru::data {
class Connection;
class Dataset;
}  // namespace koru::data

namespace koru::engine {
class Label;
}

namespace koru::reports::registration_sheet {

// The per-servant refresh: each time the servant query opens or moves to another row, the
// dependants' and telephone queries are run again for the servant it stands on, and the
// sheet's two telephone boxes take that servant's first two numbers. Without a servant row
// both boxes and the dependants' list are emptied, so a sheet never shows another servant's
// lists.
class ServantLists : public QObject {
    Q_OBJECT
public:
    ServantLists(data::Dataset& servants, data::Dataset& dependants, data::Dataset& telephones,
                 engine::Label& firstTelephone, engine::Label& secondTelephone,
                 QObject* parent = nullptr);

    void refresh();
    // Empties both telephone boxes and the dependants' list.
    void clear();

private:
    data::Dataset& servants_;
    data::Dataset& dependants_;
    data::Dataset& telephones_;
    engine::Label& firstTelephone_;
    engine::Label& secondTelephone_;
};

}  // namespace koru::reports::registration_sheet
