// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The catalogue editor's hints and warning, as the telephone's own
// configuration software words them. Some are misspelt ("Обнаржены",
// "Разрещено", "Сортивка"): that is the established wording the technicians
// know from the telephone's documentation, kept on purpose. Do not correct it.
namespace CatalogueTexts {
inline const QString kConcentratorsFound = QStringLiteral("Обнаржены настроенные концентраторы.");
inline const QString kNoDeleting = QStringLiteral("Удаление элементов из шаблонов запрещено!");
inline const QString kRenamingAllowed = QStringLiteral("Разрещено добавление или изменение наименований.");
inline const QString kRenameShowsEverywhere =
    QStringLiteral("Изменение используемого наименования шаблона отразится во всех концентраторах.");

inline const QString kPgsGroups = QStringLiteral("Число групп - max 8.");
inline const QString kElements = QStringLiteral("Число элементов в группе - max 31");
inline const QString kNames = QStringLiteral("Названия - max %1 символов"); // %1: the name limit
inline const QString kPgsSorting = QStringLiteral("Сортивка групп и элементов - после сохранения");
inline const QString kNaWav = QStringLiteral("Для первой группы при вызове воспроизводится файл NA.WAV (\"Начальник\")");
inline const QString kVyWav = QStringLiteral("Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");
inline const QString kDiscreteGroups = QStringLiteral("Удаление групп запрещено. Порядок групп - не изменяем");
inline const QString kDiscreteSorting = QStringLiteral("Сортивка элементов - после сохранения");
inline const QString kNamesSorting = QStringLiteral("Сортивка - после сохранения");
} // namespace CatalogueTexts
