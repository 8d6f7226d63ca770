#pragma once

#include <QString>

#include "reports/folder_labels/FolderLabelSelection.h"

// Folder label criteria as the tests write them: the window's two pages, one function each.
namespace folder_criteria {

using koru::reports::folder_labels::FolderLabelCriteria;
using koru::reports::folder_labels::SelectionPage;

inline FolderLabelCriteria byName(qint64 unit, const QString& initial, const QString& final) {
    FolderLabelCriteria criteria;
    criteria.page = SelectionPage::ByName;
    criteria.unitId = unit;
    criteria.initialName = initial;
    criteria.finalName = final;
    return criteria;
}

inline FolderLabelCriteria byNumbers(qint64 unit, const QString& list) {
    FolderLabelCriteria criteria;
    criteria.page = SelectionPage::ByRegistrationNumber;
    criteria.unitId = unit;
    criteria.registrationNumbers = list;
    return criteria;
}

}  // namespace folder_criteria
