"""Texts of the interface: the keys the code asks for, and the keys set on the screens' labels."""
T = lambda en, ru, de: (en, ru, de)  # noqa: E731

TEXTS = {
    # Effect lines on a result card ("{line}\r\n{name}").
    "ITEM_ADD": T("Item gained", "Получен предмет", "Gegenstand erhalten"),
    "ITEM_REMOVE": T("Item lost", "Потерян предмет", "Gegenstand verloren"),
    "SKILL_ADD": T("Skill", "Навык", "Fähigkeit"),
    "SKILL_REMOVE": T("Skill forgotten", "Навык утрачен", "Fähigkeit vergessen"),
    "TITLE_ADD": T("Title", "Титул", "Titel"),
    # Book.
    "CHARACTERS": T("Heroes", "Герои", "Figuren"),
    "ITEMS": T("Items", "Предметы", "Gegenstände"),
    "SKILLS": T("Skills", "Навыки", "Fähigkeiten"),
    "TITLES": T("Titles", "Титулы", "Titel"),
    "FINALS": T("Endings", "Концовки", "Enden"),
    "NO_CHARACTERS": T("You have not met anyone yet.", "Ты ещё никого не встретил.", "Du bist noch niemandem begegnet."),
    "NO_ITEMS": T("Your pockets are empty.", "Твои карманы пусты.", "Deine Taschen sind leer."),
    "NO_SKILLS": T("You have learned nothing yet.", "Ты ещё ничему не научился.", "Du hast noch nichts gelernt."),
    "CLOSED_TITLE": T("Unknown title", "Неизвестный титул", "Unbekannter Titel"),
    "HINT": T("Hint", "Подсказка", "Hinweis"),
    "HINT_NO": T("Reach any ending to see hints.", "Дойди до любой концовки, чтобы увидеть подсказки.", "Erreiche ein Ende, um Hinweise zu sehen."),
    "BOOK_SET_TITLE": T("Wear this title", "Носить этот титул", "Diesen Titel tragen"),
    "BOOK_TITLE": T("Journal", "Дневник", "Tagebuch"),
    # Title bar.
    "NO_TITLE": T("No title yet", "Пока без титула", "Noch kein Titel"),
    # Opened and closed paths.
    "OPENED_PATHS": T("New roads", "Новые пути", "Neue Wege"),
    "CLOSED_PATHS": T("Roads closed", "Закрытые пути", "Verschlossene Wege"),
    "ALL_OPENED_PATHS": T("All roads", "Все пути", "Alle Wege"),
    # Save slots.
    "SAVE": T("Save game", "Сохранить игру", "Spiel speichern"),
    "LOAD": T("Load game", "Загрузить игру", "Spiel laden"),
    "SAVE_CONFIRM": T("Overwrite this save?", "Перезаписать это сохранение?", "Diesen Spielstand überschreiben?"),
    "LOAD_CONFIRM": T("Load this game? Unsaved progress will be lost.", "Загрузить эту игру? Несохранённый прогресс будет потерян.",
                      "Dieses Spiel laden? Ungespeicherter Fortschritt geht verloren."),
    "CHAPTER": T("Chapter", "Глава", "Kapitel"),
    "EMPTY": T("empty", "пусто", "leer"),
    "FLAG_BEGIN": T("setting out", "в начале пути", "am Aufbruch"),
    "FLAG_END": T("on the map", "на карте", "auf der Karte"),
    "FLAG_PROCESS": T("on the road", "в пути", "unterwegs"),
    # Picture bundle download.
    "DATA_LOADING": T("Loading pictures...", "Загрузка картинок...", "Bilder werden geladen..."),
    "DATA_NO_INTERNET": T("No connection. The game will use its own pictures.", "Нет соединения. Игра использует встроенные картинки.",
                          "Keine Verbindung. Das Spiel verwendet seine eigenen Bilder."),
    # Content errors found while playing; {0} is the event or answer number.
    "BUG_TYPE_1": T("Event {0} offers more answers than there are cards.", "Событие {0} предлагает больше ответов, чем есть карт.",
                    "Ereignis {0} bietet mehr Antworten an, als es Karten gibt."),
    "BUG_TYPE_2": T("Event {0} has no answer that can be chosen.", "У события {0} нет доступных ответов.", "Ereignis {0} hat keine wählbare Antwort."),
    "BUG_TYPE_3": T("Answer {0} has no result that applies.", "У ответа {0} нет подходящего результата.", "Antwort {0} hat kein zutreffendes Ergebnis."),
    "BUG_TYPE_4": T("Answer {0} has more than one result that applies.", "У ответа {0} подходит больше одного результата.",
                    "Antwort {0} hat mehr als ein zutreffendes Ergebnis."),
    "BUG_TITLE": T("Story error", "Ошибка в истории", "Fehler in der Geschichte"),
    # Fonts offered by the settings, in the order of the pack's font list.
    "FONT_TYPE_0": T("Garamond", "Гарамон", "Garamond"),
    "FONT_TYPE_1": T("Libertine", "Либертин", "Libertine"),
    "FONT_TYPE_2": T("Plain (DejaVu Sans)", "Простой (DejaVu Sans)", "Schlicht (DejaVu Sans)"),
    # Main menu.
    "GAME_NAME": T("The Ember Road", "Дорога уголька", "Der Glutweg"),
    "GAME_SUBTITLE": T("A tale of the Saltmarsh", "Сказание Солёного болота", "Eine Erzählung aus der Salzmarsch"),
    "MENU_NEW_GAME": T("New game", "Новая игра", "Neues Spiel"),
    "MENU_LOAD": T("Load", "Загрузить", "Laden"),
    "MENU_SETTINGS": T("Settings", "Настройки", "Einstellungen"),
    "MENU_CREDITS": T("Credits", "Авторы", "Mitwirkende"),
    "MENU_EXIT": T("Exit", "Выход", "Beenden"),
    "VERSION": T("Version", "Версия", "Version"),
    # Pause menu.
    "PAUSE_TITLE": T("Pause", "Пауза", "Pause"),
    "PAUSE_RETURN": T("Return to the game", "Вернуться в игру", "Zurück zum Spiel"),
    "PAUSE_SAVE": T("Save", "Сохранить", "Speichern"),
    "PAUSE_LOAD": T("Load", "Загрузить", "Laden"),
    "PAUSE_SETTINGS": T("Settings", "Настройки", "Einstellungen"),
    "PAUSE_EXIT": T("Main menu", "Главное меню", "Hauptmenü"),
    # Settings.
    "SETTINGS_TITLE": T("Settings", "Настройки", "Einstellungen"),
    "SETTINGS_TAB_GAME": T("Game", "Игра", "Spiel"),
    "SETTINGS_TAB_SOUND": T("Sound", "Звук", "Ton"),
    "SETTINGS_TAB_SCREEN": T("Screen", "Экран", "Bildschirm"),
    "SETTINGS_LANGUAGE": T("Language", "Язык", "Sprache"),
    "SETTINGS_LANGUAGE_NAME": T("English", "Русский", "Deutsch"),
    "SETTINGS_FONT": T("Font", "Шрифт", "Schrift"),
    "SETTINGS_MUSIC": T("Music", "Музыка", "Musik"),
    "SETTINGS_SOUND": T("Sounds", "Звуки", "Geräusche"),
    "SETTINGS_SHOW_RESULTS": T("Mark answers already seen", "Отмечать уже виденные ответы", "Bereits gesehene Antworten markieren"),
    "SETTINGS_WEATHER": T("Weather effects", "Погодные эффекты", "Wettereffekte"),
    "SETTINGS_ANIMATIONS": T("Moving backgrounds", "Подвижные фоны", "Bewegte Hintergründe"),
    "SETTINGS_FULLSCREEN": T("Full screen", "Полный экран", "Vollbild"),
    "SETTINGS_RESOLUTION": T("Resolution", "Разрешение", "Auflösung"),
    "SETTINGS_ADMIN": T("Author tools", "Инструменты автора", "Autorenwerkzeuge"),
    "SETTINGS_RESET": T("Reset progress...", "Сбросить прогресс...", "Fortschritt zurücksetzen..."),
    "SETTINGS_OK": T("Done", "Готово", "Fertig"),
    # Reset panel.
    "RESET_TITLE": T("Reset progress", "Сброс прогресса", "Fortschritt zurücksetzen"),
    "RESET_TITLES": T("Forget earned titles", "Забыть полученные титулы", "Erworbene Titel vergessen"),
    "RESET_MARKED_CARDS": T("Forget answers already seen", "Забыть виденные ответы", "Gesehene Antworten vergessen"),
    "RESET_CONFIRM": T("Reset", "Сбросить", "Zurücksetzen"),
    # Shared buttons.
    "CANCEL": T("Cancel", "Отмена", "Abbrechen"),
    "CONFIRM": T("Confirm", "Подтвердить", "Bestätigen"),
    "BACK": T("Back", "Назад", "Zurück"),
    "NEXT": T("Next", "Далее", "Weiter"),
    "CONTINUE": T("Continue", "Продолжить", "Fortfahren"),
    "CLOSE": T("Close", "Закрыть", "Schließen"),
    # Game screen.
    "MAP": T("Map", "Карта", "Karte"),
    "BOOK": T("Journal", "Дневник", "Tagebuch"),
    "MENU": T("Menu", "Меню", "Menü"),
    "CONSEQUENCES": T("What this answer did last time", "К чему этот ответ привёл в прошлый раз", "Was diese Antwort beim letzten Mal bewirkte"),
    "STATUSES": T("Progress", "Прогресс", "Fortschritt"),
    "DEATH_TITLE": T("Your road ends here", "Здесь твой путь обрывается", "Hier endet dein Weg"),
    "DEATH_RESTART": T("Try again", "Попробовать снова", "Noch einmal versuchen"),
    # Travel map.
    "MAP_GO": T("Go there", "Идти туда", "Dorthin gehen"),
    "MAP_ENTER": T("Enter", "Войти", "Betreten"),
    "MAP_PASS_GATE": T("Pass through", "Пройти", "Hindurchgehen"),
    "ROAD_EVENT": T("Something stirs on the road...", "На дороге что-то шевелится...", "Auf dem Weg regt sich etwas..."),
    # Final screen and credits.
    "THE_END": T("The end", "Конец", "Ende"),
    "CREDITS_TITLE": T("Credits", "Авторы", "Mitwirkende"),
    "CREDITS_STORY": T("Story, pictures and music: the Quillmark team, made with the engine's own tools.",
                       "История, картинки и музыка: команда Quillmark, сделано собственными инструментами движка.",
                       "Geschichte, Bilder und Musik: das Quillmark-Team, gemacht mit den eigenen Werkzeugen der Engine."),
    "CREDITS_FONTS": T("Fonts: EB Garamond, Linux Libertine and DejaVu Sans, under their free licences.",
                       "Шрифты: EB Garamond, Linux Libertine и DejaVu Sans, под их свободными лицензиями.",
                       "Schriften: EB Garamond, Linux Libertine und DejaVu Sans, unter ihren freien Lizenzen."),
    "CREDITS_THANKS": T("Thank you for carrying the ember.", "Спасибо, что донёс уголёк.", "Danke, dass du die Glut getragen hast."),
}


def write(s):
    for key, t in TEXTS.items():
        s.text(key, t)
