// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The catalogue editor's hints and warning, as the telephone's own
// configuration software words them. Some are misspelt ("Обнаржены",
// "Разрещено", "Сортивка"): that is the established wording the technicians
// know from the telephone's documentation, kept on purpose. Do not correct it.
// Marked for the text inventory; CataloguePage::tr() gives each where shown.
namespace CatalogueTexts {
inline const char *const kConcentratorsFound = QT_TRANSLATE_NOOP("CataloguePage", "Обнаржены настроенные концентраторы.");
inline const char *const kNoDeleting = QT_TRANSLATE_NOOP("CataloguePage", "Удаление элементов из шаблонов запрещено!");
inline const char *const kRenamingAllowed = QT_TRANSLATE_NOOP("CataloguePage", "Разрещено добавление или изменение наименований.");
inline const char *const kRenameShowsEverywhere = QT_TRANSLATE_NOOP("CataloguePage", "Изменение используемого наименования шаблона отразится во всех концентраторах.");

inline const char *const kPgsGroups = QT_TRANSLATE_NOOP("CataloguePage", "Число групп - max 8.");
inline const char *const kElements = QT_TRANSLATE_NOOP("CataloguePage", "Число элементов в группе - max 31");
inline const char *const kNames = QT_TRANSLATE_NOOP("CataloguePage", "Названия - max %1 символов"); // %1: the name limit
inline const char *const kPgsSorting = QT_TRANSLATE_NOOP("CataloguePage", "Сортивка групп и элементов - после сохранения");
inline const char *const kNaWav = QT_TRANSLATE_NOOP("CataloguePage", "Для первой группы при вызове воспроизводится файл NA.WAV (\"Начальник\")");
inline const char *const kVyWav = QT_TRANSLATE_NOOP("CataloguePage", "Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");
inline const char *const kDiscreteGroups = QT_TRANSLATE_NOOP("CataloguePage", "Удаление групп запрещено. Порядок групп - не изменяем");
inline const char *const kDiscreteSorting = QT_TRANSLATE_NOOP("CataloguePage", "Сортивка элементов - после сохранения");
inline const char *const kNamesSorting = QT_TRANSLATE_NOOP("CataloguePage", "Сортивка - после сохранения");
} // namespace CatalogueTexts
