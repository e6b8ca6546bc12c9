<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="ru_RU">
<context>
    <name>CallJournalPage</name>
    <message>
        <source>Не удалось скопировать запись %1 в файл %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись не указана или лежит вне папки карты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Журнал ПГС</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Позиция в записи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Позиция в записи: щелчок, стрелки (на 5 с), Home, End; пробел — пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открытая запись</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Время записи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт журнала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звуковой файл</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardCheckDialog</name>
    <message>
        <source>Замечаний нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибок: %1, предупреждений: %2, сведений: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка карты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка карты %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardCheckText</name>
    <message>
        <source>проверка не закончена: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сведения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>строка %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файла нет: без него программа не откроет карту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>код не читается как число: программа не загрузит каталог (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не читается: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>код «%1» не соответствует месту строки в файле: сохранение каталога заменит его на %2, и концентраторы с кодом «%1» покажут другое название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>название «%1» длиннее %2 символов: телефон покажет только начало, а редактор каталога обрежет его при показе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>название «%1» уже есть в строке %2: код, который сохранит концентратор с этим названием, зависит от того, какая из строк выбрана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>группа «%1» — %2-я, а файл вмещает не более %3 групп: сохранение каталога откажется его записать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>элементов в группе «%1»: %2, а файл вмещает не более %3: сохранение каталога откажется его записать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет строки с названием «%1»: концентратор со свободным каналом или датчиком не сохранится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл кончается названием «%1», а редактор концентраторов не показывает последнюю строку файла: после названий должна идти закрывающая строка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>названий в файле: %1, а он вмещает не более %2: сохранение каталога откажется его записать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файла нет: телефон и программа берут общие настройки по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не читается (%1): программа не покажет общие настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>чувствительность %1 вне %2…%3: программа покажет %4, и сохранение запишет %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>второе значение %1 — ни %2 («Да»), ни %3 («Нет»): программа не покажет выбора, и сохранение изменит значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>название концентратора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ПГС %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>датчик %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>номер концентратора %1 вне %2…%3: программа не даст выбрать такой номер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл настроек поврежден: строк в нём %1 вместо %2, программа его не покажет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>инверсии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>задержки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: название «%2» длиннее %3 символов, телефон покажет только начало</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не покажет названия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>покажет «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохранение запишет код «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохранение не удастся</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: кода «%2» нет в «%3»: программа %4, а %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>датчик %1: флаг %2 «%3» не читается как число: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>программа остановит загрузку концентратора на этом датчике</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>датчик свободен, и сохранение запишет 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>датчик %1: флаг %2 «%3» — не 0 и не 1: сохранение концентратора перепишет его</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>и ещё %1 такого же вида, не перечислены: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>строки журналов, время которых не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>записи журналов, которых не показывает ни один журнал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вызовы без читаемой записи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>журнал этого дня уже есть под другим написанием имени: журналы читают только тот</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>имя журнала не читается как дата «гг-мм-дд.log»: журналы его не читают</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>журнал датирован %1, раньше, чем считают страницы журналов (часы телефона не были установлены): в интервал по умолчанию он не входит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>журнал не читается: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись «%1» не читается как событие или вызов: журналы её не показывают</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>время «%1» не читается: журнал пропускает эту строку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>время «%1» не читается: журнал покажет его как есть, не по порядку времени, и не сосчитает задержку подтверждения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у вызова не указана запись: длительность будет «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись «%1» названа длиннее %2 знаков или глубже %3 папок: программа её не откроет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись «%1» названа за пределами карты: программа её не откроет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>записи «%1» нет на карте: длительность будет «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись «%1» не читается (заголовок WAV неполон или без скорости потока): длительность будет «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файлы и папки, которых программа не знает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>папка не известна программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не известен программе</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardReload</name>
    <message>
        <source>Перечитать с карты %1? Правки в %2, не сохранённые здесь, будут потеряны; правки остальных файлов останутся.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>этом файле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>этих файлах</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardText</name>
    <message>
        <source>Не удалось прочитать папку карты &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта в папке &quot;%1&quot; сменилась после открытия: на ней %2 %3 (вставлена другая карта или файлы правила другая программа)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>изменён файл настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>изменены файлы настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; на карте изменён другой программой после открытия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдена папка карты &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл: %1 не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл больше %1 байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Слишком много групп: допускается не более %1. Группа &quot;%2&quot; и следующие за ней не поместятся в файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В группе &quot;%1&quot; слишком много элементов: %2, допускается не более %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка сохранения файла. Неверные настройки: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инв.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2мин.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось скопировать файл %1 в %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 уже есть на карте: концентратор не переименован</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось переименовать файл %1 в %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось удалить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задано имя файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>открытие папки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сброс папки на носитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>закрытие папки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>проверка файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>создание временного файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>блокировка временного файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перенос прав доступа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сброс данных на носитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>закрытие файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замена файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сброс файла на носитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл заменён, но носитель не подтвердил запись (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл переименован, но носитель не подтвердил запись (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Слишком много названий: %1, допускается не более %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл лежит вне папки карты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogueEditor</name>
    <message>
        <source>Файл &quot;%1&quot; повреждён: исправьте его или начните новый каталог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; повреждён: исправьте его</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CataloguePage</name>
    <message>
        <source>&amp;Выберите файл шаблона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ПГС</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дискретные сигналы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Названия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подсказки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаблон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать новый каталог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить группу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения в файле «%1» не сохранены. Сохранить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>После сортировки первой станет группа «%1». %2. Сохранить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Названия длиннее %1 символов будут сокращены:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число групп не более 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Новая группа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число элементов в группе не более %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Новый элемент </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удаление группы запрещено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обнаржены настроенные концентраторы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удаление элементов из шаблонов запрещено!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разрещено добавление или изменение наименований.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменение используемого наименования шаблона отразится во всех концентраторах.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число групп - max 8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число элементов в группе - max 31</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Названия - max %1 символов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сортивка групп и элементов - после сохранения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для первой группы при вызове воспроизводится файл NA.WAV (&quot;Начальник&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для остальных групп при вызове воспроизводится файл VY.WAV (&quot;Вызов&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удаление групп запрещено. Порядок групп - не изменяем</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сортивка элементов - после сохранения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сортивка - после сохранения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliText</name>
    <message>
        <source>первый день интервала (по умолчанию — первый день журналов карты)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ГГГГ-ММ-ДД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>последний день интервала (по умолчанию — последний день журналов)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>записать CSV в файл (по умолчанию и для «-» — в стандартный вывод)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кодировка CSV: cp1251 (по умолчанию) или utf-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КОДИРОВКА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calls: читать каждую запись, не используя сохранённые длительности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показать эту справку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показать версию программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный параметр «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметру «%1» не хватает значения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» — не файл карты: нужна папка карты или её файл «.dat».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет папки или файла «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата «%1» не читается: нужна дата вида ГГГГ-ММ-ДД, например 2026-12-10.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата «%1» — вне журналов телефона: они ведутся с 2000 по 2099 год.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кодировка «%1» не известна: нужна cp1251 или utf-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметр «%1» — только для команд %2 и %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не указана карта: mirtan %1 КАРТА.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лишний аргумент «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Первый день интервала (--from %1) позже последнего (--to %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» — не команда (%2, %3, %4) и не папка или файл карты.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использование:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  mirtan                  открыть окно и выбрать карту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  mirtan КАРТА            открыть окно сразу на карте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  mirtan events КАРТА [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] [--output ФАЙЛ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>                     [--encoding КОДИРОВКА]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>                          журнал событий за интервал в CSV, байт в байт как «Экспорт»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  mirtan calls КАРТА [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] [--output ФАЙЛ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>                          журнал ПГС за интервал в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  mirtan check КАРТА      проверить файлы карты и перечислить замечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КАРТА — папка карты или любой её файл «.dat». Команды events, calls и check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не открывают окна, не требуют дисплея и ничего не пишут на карту.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV по умолчанию пишется в кодировке cp1251, как его пишет «Экспорт» на странице</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>журнала и как его читают Excel и программы диспетчерской; --encoding utf-8 —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>для grep, sort и awk в терминале UTF-8. Справка и сообщения выводятся</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в кодировке терминала (локали), в локали C — в UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коды завершения:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  0  всё прочитано; у check — нет ни ошибок, ни предупреждений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  1  events, calls: пропущены повреждённые строки журналов (они перечислены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>     в стандартном потоке ошибок); check: есть ошибки или предупреждения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  2  карта не читается, или неверны команда, дата или путь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Примеры:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  mirtan calls /media/sd -o - --encoding utf-8 | grep Ленина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось вывести результат: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл «%1» лежит в папке карты: команды events и calls только читают карту и ничего на неё не записывают.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В папке «%1» нет ни журналов, ни файлов карты: карта не вставлена или путь неверен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка: mirtan --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>код %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConcentratorPage</name>
    <message>
        <source>Новый концентратор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копирование концентратора %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переименование концентратора %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите номер (2..11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите новый номер (2..11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не верный номер концентратора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Указанный номер занят</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить концентратор %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы уверены?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Концентраторы не настроены. Нажмите «Добавить», чтобы настроить первый.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резерв</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Канал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ПГС</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Датчик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дискретные датчики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаблон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инверсия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задержка 2 мин.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения концентратора %1 не сохранены. Сохранить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл настроек поврежден</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Такой даты нет: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Сохранено</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DurationFill</name>
    <message>
        <source>Длительности записей: %v из %m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventJournalPage</name>
    <message>
        <source>Журнал событий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* - начало события ранее левой границы интервала</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindingsModel</name>
    <message>
        <source>Важность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettingsPage</name>
    <message>
        <source>&amp;Чувствительность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Информировать о переходе сигнала в Норму</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Да</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить карту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общие настройки не сохранены. Сохранить?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalControls</name>
    <message>
        <source>Обновить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Интервал (с ... по)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начало интервала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец интервала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начало интервала позже конца</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalFilterBar</name>
    <message>
        <source>Все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показано %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все события</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Датчики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неисправности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Система</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид событий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Направление вызова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать все адреса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Поиск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Конц.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес: %1  ✕</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalGrid</name>
    <message>
        <source>Выберите даты и нажмите «Обновить» (F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подъезд 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дверь шахты</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalTableModel</name>
    <message>
        <source>сортировка по возрастанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сортировка по убыванию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>открыто</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>без ознакомления</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalText</name>
    <message>
        <source>подтверждение пропущенного вызова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, строка %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пропущены журналы, которые не читаются: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пропущены строки журнала, время которых не читается: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… и ещё %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Исх.\Вх.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Канал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ознаком.(с)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длительность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конц.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Исх.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вх.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата заверш.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длительн.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прим.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>СИСТЕМА</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КОНЦЕНТРАТОР</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Включение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неисправность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Время: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Период</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начало</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сигналы датчиков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неисправности концентраторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Входящие звонки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Исходящие звонки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все звонки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сигналы без ознакомления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Медиана ознакомления (с)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90-й процентиль ознакомления (с)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имя файла журнала &quot;%1&quot; не читается как дата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>??:??</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не звуковой файл WAV, или его заголовок повреждён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>формат записи не поддерживается</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalView</name>
    <message>
        <source>Записано строк: %v из %m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Файлы конфигурации (*.dat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Системный телефон диспетчера МИРТАН</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разделы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Журнал Событий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Журнал ПГС</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Концентраторы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общие настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Служебные файлы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдены необходимые файлы конфигурации.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Работа программы будет завершена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет файлов: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Следует выбрать диск SD-карты</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaPlayer</name>
    <message>
        <source>нет устройства вывода звука</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подробности: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Воспроизвести</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проигрыватель записи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>воспроизведение прервано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось воспроизвести запись %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось открыть звуковой файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для записи &quot;%1&quot; нет декодера формата %2 (пакет %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для записи &quot;%1&quot; нет декодера формата %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет доступа к файлу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>проигрыватель не ответил за %1 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не удалось прочитать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>проигрыватель не смог его открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в ней нет звука</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вывод звука не включился</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageKeys</name>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Да</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsPage</name>
    <message>
        <source>Папка для экспорта статистики</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет ознакомленных сигналов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Событий: %1 (сигналов датчиков: %2, неисправностей концентраторов: %3). Звонков: %4. Медиана времени ознакомления: %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики строятся по кнопке «Обновить».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsCharts</name>
    <message>
        <source>%1: наибольшее %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: нет данных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>События</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звонки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ознакомление с сигналами датчиков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адреса с наибольшим числом сигналов датчиков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По дням</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По неделям (с понедельника)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По месяцам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По годам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Событий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сигналы датчиков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неисправности концентраторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звонков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Входящие</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Исходящие</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без ознакомления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Медиана, с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90-й процентиль, с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Секунд</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сигналов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сигналов датчиков</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Прочитано дней: %v из %m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
