"""Everything the story refers to by number: characteristics, heroes, items, skills, titles,
statuses, paths, chapter ends, finals, epilogue pages, info texts and death texts.

Skills, titles and statuses count their progress in one shared counter table, so their numbers
must never meet: titles are 1-8 (the book lists them by number), skills 11-16, statuses 21-24.
"""
T = lambda en, ru, de: (en, ru, de)  # noqa: E731

# Animated card pictures; every other picture a card names is a still image.
CARD_ANIMATIONS = {"Card_flame": (1, "0.25"), "Card_fog": (1, "0.3"), "Card_sea": (2, "1"), "Card_sky": (2, "1")}


def write(s):
    # number, IsDeath, StartValue, DeathFon (the background of the death screen it causes)
    s.rows("characteristics.tsv", [[1, 1, 5, 20], [2, 1, 4, 21], [3, 0, 3, 0], [4, 0, 1, 0]])
    for n, t in {
        1: T("Health", "Здоровье", "Gesundheit"), 2: T("Ember", "Уголёк", "Glut"),
        3: T("Coins", "Монеты", "Münzen"), 4: T("Renown", "Слава", "Ansehen"),
    }.items():
        s.text(f"CHARACTERISTIC_{n}", t)

    # Death texts: chapter one draws from 1-3, chapter two from 4-5 (opcode 49).
    deaths = {
        1: [T("The fog closes over you like water. Somewhere a bell rings, very far away.",
              "Туман смыкается над тобой, как вода. Где-то очень далеко звонит колокол.",
              "Der Nebel schließt sich über dir wie Wasser. Irgendwo, sehr weit weg, läutet eine Glocke."),
            T("Your legs give way on the boardwalk. The marsh is patient; it has waited for you all along.",
              "Ноги подкашиваются на мостках. Болото терпеливо: оно всё это время ждало тебя.",
              "Deine Beine geben auf dem Bohlenweg nach. Der Sumpf ist geduldig; er hat die ganze Zeit auf dich gewartet."),
            T("You lie down in the reeds, just for a moment. The Drowned gather round, and one of them holds your hand.",
              "Ты ложишься в тростник, всего на минутку. Утопленники собираются вокруг, и один берёт тебя за руку.",
              "Du legst dich ins Schilf, nur für einen Augenblick. Die Ertrunkenen versammeln sich, und einer hält deine Hand."),
            T("The storm throws you from the crag. For a long moment you fly, and the heights are very beautiful.",
              "Буря сбрасывает тебя со скалы. Долгое мгновение ты летишь, и горы прекрасны.",
              "Der Sturm wirft dich vom Felsen. Einen langen Augenblick fliegst du, und die Höhen sind wunderschön."),
            T("Snow covers you gently on the mountain road. The shepherds will find you in spring.",
              "Снег бережно укрывает тебя на горной дороге. Пастухи найдут тебя весной.",
              "Schnee deckt dich sanft auf dem Bergweg zu. Die Hirten werden dich im Frühling finden.")],
        2: [T("The ember goes out with a tiny sigh. Cold rushes in from every side, and the dark is complete.",
              "Уголёк гаснет с тихим вздохом. Холод врывается со всех сторон, и тьма становится полной.",
              "Die Glut erlischt mit einem winzigen Seufzer. Kälte strömt von allen Seiten herein, und das Dunkel ist vollkommen."),
            T("Your lantern is only brass now. Without its light the fog walks straight through you.",
              "Твой фонарь теперь просто медь. Без его света туман проходит прямо сквозь тебя.",
              "Deine Laterne ist jetzt nur noch Messing. Ohne ihr Licht geht der Nebel geradewegs durch dich hindurch."),
            T("The last spark drifts up and away like a firefly. You follow it, out over the sea.",
              "Последняя искра улетает вверх, как светлячок. Ты идёшь за ней — над морем.",
              "Der letzte Funke schwebt davon wie ein Glühwürmchen. Du folgst ihm, hinaus über das Meer."),
            T("Without the ember the storm finds your heart and puts it out as easily as a candle.",
              "Без уголька буря находит твоё сердце и гасит его легко, как свечу.",
              "Ohne die Glut findet der Sturm dein Herz und löscht es so leicht wie eine Kerze."),
            T("The lantern goes dark on the mountain. Far away, the lights of Saltgrave go out one by one.",
              "Фонарь гаснет в горах. Далеко внизу огни Солтгрейва гаснут один за другим.",
              "Die Laterne erlischt in den Bergen. Weit entfernt gehen die Lichter von Saltgrave eines nach dem anderen aus.")],
    }
    for c, texts in deaths.items():
        for i, t in enumerate(texts, start=1):
            s.text(f"DEATH_TEXT_{c}_{i}", t)

    # hero, 1 when the name is known from the start
    s.rows("characters.tsv", [[1, 1], [2, 0], [3, 0], [4, 1], [5, 0], [6, 1], [7, 0], [8, 0], [9, 1]])
    heroes = {
        1: (T("Orrin, the lamplighter", "Оррин, фонарщик", "Orrin, der Laternenmeister"), None, [
            T("Your master. He lit the lamps of Saltgrave for fifty years and never once let one go out.",
              "Твой учитель. Пятьдесят лет он зажигал фонари Солтгрейва и ни разу не дал ни одному погаснуть.",
              "Dein Meister. Fünfzig Jahre lang zündete er die Lampen von Saltgrave an und ließ nie eine erlöschen."),
            T("He saw a light leave the beacon before it died: someone carried the beacon's heart away.",
              "Он видел, как свет ушёл с маяка перед тем, как тот погас: кто-то унёс сердце маяка.",
              "Er sah ein Licht den Leuchtturm verlassen, bevor er erlosch: Jemand trug das Herz des Feuers fort."),
            T("His name is carved now among the names in the quarry, and his candle still burns in his window.",
              "Теперь его имя вырезано среди имён в каменоломне, а его свеча всё ещё горит в окне.",
              "Sein Name steht jetzt unter den Namen im Steinbruch, und seine Kerze brennt noch in seinem Fenster.")]),
        2: (T("Hesk, the ferryman", "Хеск, паромщик", "Hesk, der Fährmann"), T("Hooded ferryman", "Паромщик в капюшоне", "Fährmann mit Kapuze"), [
            T("He rows the black boat across the marsh and will not take strangers.",
              "Он гоняет чёрную лодку через болото и не возит чужаков.",
              "Er rudert das schwarze Boot über den Sumpf und nimmt keine Fremden mit."),
            T("Orrin's oldest friend. A promise between them was kept at last.",
              "Старейший друг Оррина. Обещание между ними наконец исполнено.",
              "Orrins ältester Freund. Ein Versprechen zwischen ihnen wurde endlich gehalten."),
            T("He carried the masked woman and her glowing bundle to the heights.",
              "Он перевёз женщину в маске и её светящийся свёрток в горы.",
              "Er brachte die maskierte Frau und ihr leuchtendes Bündel in die Höhen.")]),
        3: (T("Abeline, keeper of the chapel", "Абелина, хранительница часовни", "Abeline, Hüterin der Kapelle"),
            T("Grey nun", "Серая монахиня", "Graue Nonne"), [
            T("She lives in the half-drowned chapel, singing to what the sea leaves behind.",
              "Она живёт в полузатонувшей часовне и поёт тому, что оставляет море.",
              "Sie lebt in der halb versunkenen Kapelle und singt dem, was das Meer zurücklässt."),
            T("She knows Ansel still walks the chapel steps at low tide.",
              "Она знает, что Ансель всё ещё бродит по ступеням часовни в отлив.",
              "Sie weiß, dass Ansel bei Ebbe noch immer die Kapellenstufen hinauf und hinab geht."),
            T("She gave you the key of the sluice gate and stayed behind with her chapel.",
              "Она отдала тебе ключ от шлюза и осталась со своей часовней.",
              "Sie gab dir den Schlüssel des Schleusentors und blieb bei ihrer Kapelle.")]),
        4: (T("Tamsin, the widow of the mill", "Тамсин, вдова с мельницы", "Tamsin, die Witwe der Mühle"), None, [
            T("She grinds salt at the edge of the marsh and gave you a shawl of mountain wool.",
              "Она мелет соль на краю болота и подарила тебе шаль из горной шерсти.",
              "Sie mahlt Salz am Rand des Sumpfes und schenkte dir ein Tuch aus Bergwolle."),
            T("Mother of Ansel, the beacon keeper who drowned ten winters ago.",
              "Мать Анселя, смотрителя маяка, утонувшего десять зим назад.",
              "Mutter Ansels, des Leuchtturmhüters, der vor zehn Wintern ertrank.")]),
        5: (T("Ansel, the drowned keeper", "Ансель, утонувший смотритель", "Ansel, der ertrunkene Hüter"),
            T("A voice in the fog", "Голос в тумане", "Eine Stimme im Nebel"), [
            T("The keeper of the beacon, drowned on the chapel steps and not yet gone.",
              "Смотритель маяка, утонувший на ступенях часовни и ещё не ушедший.",
              "Der Hüter des Leuchtfeuers, auf den Kapellenstufen ertrunken und noch nicht gegangen."),
            T("He heard his mother's message, and found a little peace.",
              "Он услышал весть от матери и обрёл немного покоя.",
              "Er hörte die Botschaft seiner Mutter und fand ein wenig Frieden."),
            T("He says the beacon once showed the Drowned their way home to the sea.",
              "Он говорит, что маяк когда-то указывал утопленникам дорогу домой, в море.",
              "Er sagt, das Leuchtfeuer wies den Ertrunkenen einst den Heimweg ins Meer."),
            T("The Drowned of the quarry listened to his name and let you pass.",
              "Утопленники каменоломни услышали его имя и пропустили тебя.",
              "Die Ertrunkenen im Steinbruch hörten seinen Namen und ließen dich vorbei."),
            T("He waits on the beacon stair, ready to follow whatever light you choose.",
              "Он ждёт на лестнице маяка, готовый идти за любым светом, который ты выберешь.",
              "Er wartet auf der Turmtreppe, bereit, jedem Licht zu folgen, das du wählst.")]),
        6: (T("Bram of Shepherd's Rest", "Брам из «Приюта пастуха»", "Bram von der Hirtenrast"), None, [
            T("Shepherd and innkeeper, as broad as his door and as warm as his hearth.",
              "Пастух и трактирщик, широкий, как его дверь, и тёплый, как его очаг.",
              "Hirte und Wirt, so breit wie seine Tür und so warm wie sein Herd."),
            T("He warned you about the masked lady and her cards.",
              "Он предупредил тебя о даме в маске и её картах.",
              "Er warnte dich vor der maskierten Dame und ihren Karten."),
            T("He remembers the beacon keepers who came down for wool every spring.",
              "Он помнит смотрителей маяка, что каждую весну спускались за шерстью.",
              "Er erinnert sich an die Leuchtturmhüter, die jeden Frühling wegen der Wolle herunterkamen.")]),
        7: (T("Cinder, who gambles with light", "Синдер, играющая на свет", "Cinder, die um Licht spielt"),
            T("Masked gambler", "Игрок в маске", "Maskierte Spielerin"), [
            T("A woman in a silver mask who took the lens from the beacon tower.",
              "Женщина в серебряной маске, забравшая линзу с башни маяка.",
              "Eine Frau mit Silbermaske, die die Linse vom Leuchtturm nahm."),
            T("Beaten at twenty-one, she took off her mask and gave the lens back.",
              "Проиграв в двадцать одно, она сняла маску и вернула линзу.",
              "Beim Einundzwanzig geschlagen, nahm sie ihre Maske ab und gab die Linse zurück.")]),
        8: (T("Ysolde, counter of storms", "Изольда, считающая бури", "Ysolde, die Sturmzählerin"),
            T("Woman at the telescope", "Женщина у телескопа", "Frau am Fernrohr"), [
            T("She watches the storm from a copper dome on the highest crag.",
              "Она наблюдает за бурей из медного купола на самой высокой скале.",
              "Sie beobachtet den Sturm aus einer Kupferkuppel auf dem höchsten Felsen."),
            T("She knows the hour when the eye of the storm passes over the cape.",
              "Она знает час, когда глаз бури проходит над мысом.",
              "Sie kennt die Stunde, in der das Auge des Sturms über das Kap zieht.")]),
        9: (T("Ansel, at peace", "Ансель, обретший покой", "Ansel, in Frieden"), None, []),
    }
    for n, (name, hidden, descriptions) in heroes.items():
        s.text(f"HERO_{n}", name)
        if hidden:
            s.text(f"HERO_UNKNOWN_{n}", hidden)
        for d, t in enumerate(descriptions, start=1):
            s.text(f"HERO_{n}_DESCRIPTION_{d}", t)

    items = {
        1: (T("Ember lantern", "Фонарь с угольком", "Glutlaterne"),
            T("Orrin's brass lantern, holding the last ember of Saltgrave's lamps.", "Медный фонарь Оррина с последним угольком городских фонарей.",
              "Orrins Messinglaterne mit der letzten Glut der Lampen von Saltgrave.")),
        2: (T("Ferry token", "Паромный жетон", "Fährmarke"),
            T("A bone token from Hesk. Good for one crossing, always.", "Костяной жетон от Хеска. На одну переправу, всегда.",
              "Eine Knochenmarke von Hesk. Gut für eine Überfahrt, immer.")),
        3: (T("Salt knife", "Соляной нож", "Salzmesser"),
            T("A short blade blessed with salt. The Drowned dislike its edge.", "Короткий клинок, освящённый солью. Утопленники не любят его лезвия.",
              "Eine kurze, mit Salz geweihte Klinge. Die Ertrunkenen mögen ihre Schneide nicht.")),
        4: (T("Sluice key", "Ключ от шлюза", "Schleusenschlüssel"),
            T("An iron key, heavy for its size. It opens the way to the heights.", "Железный ключ, тяжёлый для своего размера. Он открывает путь в горы.",
              "Ein eiserner Schlüssel, schwer für seine Größe. Er öffnet den Weg in die Höhen.")),
        5: (T("Reed rope", "Тростниковая верёвка", "Schilfseil"),
            T("Twisted from marsh reeds. Stronger than it looks.", "Свита из болотного тростника. Прочнее, чем кажется.",
              "Aus Sumpfschilf gedreht. Stärker, als es aussieht.")),
        6: (T("Salt bread", "Солёный хлеб", "Salzbrot"),
            T("Heavy, grey and filling. Dogs and goats love it too.", "Тяжёлый, серый и сытный. Собаки и козы тоже его любят.",
              "Schwer, grau und sättigend. Hunde und Ziegen lieben es auch.")),
        7: (T("Widow's shawl", "Шаль вдовы", "Tuch der Witwe"),
            T("Grey mountain wool. The fog slides off it like rain off a gull.", "Серая горная шерсть. Туман скатывается с неё, как дождь с чайки.",
              "Graue Bergwolle. Der Nebel gleitet daran ab wie Regen an einer Möwe.")),
        8: (T("Star chart", "Звёздная карта", "Sternkarte"),
            T("Ysolde's chart of the storm, marked with the hour of its eye.", "Карта бури Изольды с отмеченным часом её глаза.",
              "Ysoldes Karte des Sturms, mit der Stunde seines Auges markiert.")),
        9: (T("Bone horn", "Костяной рог", "Knochenhorn"),
            T("Quarrymen called each other home with it. The Drowned remember the sound.", "Им каменотёсы звали друг друга домой. Утопленники помнят этот звук.",
              "Damit riefen sich die Steinbrecher heim. Die Ertrunkenen erinnern sich an den Klang.")),
        10: (T("Beacon lens", "Линза маяка", "Leuchtfeuerlinse"),
             T("The heart of the beacon. It remembers every ship it ever saved.", "Сердце маяка. Она помнит каждый корабль, который спасла.",
               "Das Herz des Leuchtfeuers. Sie erinnert sich an jedes Schiff, das sie je gerettet hat.")),
    }
    s.rows("items.tsv", [[n] for n in items])
    for n, (name, desc) in items.items():
        s.text(f"ITEM_{n}", name)
        s.text(f"ITEM_{n}_DESCRIPTION", desc)

    skills = {  # number: (gains needed, name, description)
        11: (2, T("Fog-sight", "Взгляд сквозь туман", "Nebelsicht"),
             T("You see where the fog is thin and where it breathes.", "Ты видишь, где туман тонок и где он дышит.",
               "Du siehst, wo der Nebel dünn ist und wo er atmet.")),
        12: (1, T("Oarcraft", "Гребля", "Ruderkunst"),
             T("Hesk's stroke: quiet, patient, with the current.", "Гребок Хеска: тихий, терпеливый, по течению.",
               "Hesks Ruderschlag: leise, geduldig, mit der Strömung.")),
        13: (3, T("The Old Tongue", "Старый язык", "Die Alte Zunge"),
             T("The speech of those the sea has taken. The Drowned listen to it.", "Речь тех, кого забрало море. Утопленники слушают её.",
               "Die Sprache derer, die das Meer genommen hat. Die Ertrunkenen hören auf sie.")),
        14: (1, T("Climbing", "Лазание", "Klettern"),
             T("Learned on a rotten mill frame: handhold by handhold.", "Выучено на гнилой раме мельницы: зацеп за зацепом.",
               "Auf einem morschen Mühlengerüst gelernt: Griff um Griff.")),
        15: (2, T("Card sense", "Чутьё игрока", "Kartengespür"),
             T("You read a hand, and the face behind it.", "Ты читаешь расклад — и лицо за ним.", "Du liest ein Blatt und das Gesicht dahinter.")),
        16: (1, T("Healer's hands", "Руки целителя", "Heilende Hände"),
             T("Salt, breath and patience: Abeline's way of closing a wound.", "Соль, дыхание и терпение — способ Абелины закрывать раны.",
               "Salz, Atem und Geduld: Abelines Art, eine Wunde zu schließen.")),
    }
    s.rows("skills.tsv", [[n, g] for n, (g, _, _) in skills.items()])
    for n, (_, name, desc) in skills.items():
        s.text(f"SKILL_{n}", name)
        s.text(f"SKILL_{n}_DESCRIPTION", desc)

    titles = {  # number: (gains needed, name, description, hint)
        1: (1, T("Lamp-bearer", "Несущий свет", "Lampenträger"),
            T("You took up Orrin's lantern.", "Фонарь Оррина теперь в твоих руках.", "Du hast Orrins Laterne aufgenommen."),
            T("Every journey starts with a light.", "Каждый путь начинается со света.", "Jede Reise beginnt mit einem Licht.")),
        2: (1, T("Friend of the ferry", "Друг паромщика", "Freund der Fähre"),
            T("You crossed with Hesk for nothing but a kept promise.", "Переправа с Хеском — лишь за сдержанное обещание.",
              "Du bist mit Hesk übergesetzt, für nichts als ein gehaltenes Versprechen."),
            T("Some fares are paid in words.", "Иную плату вносят словами.", "Manches Fährgeld zahlt man mit Worten.")),
        3: (2, T("Reader of the deep", "Читающий глубину", "Leser der Tiefe"),
            T("You read the Old Tongue on the walls of two drowned places.", "Старый язык прочитан на стенах двух затопленных мест.",
              "Du hast die Alte Zunge an den Wänden zweier versunkener Orte gelesen."),
            T("Letters wait beneath the water and in the stone.", "Буквы ждут под водой и в камне.", "Buchstaben warten unter Wasser und im Stein.")),
        4: (1, T("Cinder's match", "Ровня Синдер", "Cinder ebenbürtig"),
            T("You beat the masked gambler at twenty-one.", "Женщина в маске проиграла тебе в двадцать одно.",
              "Du hast die maskierte Spielerin beim Einundzwanzig geschlagen."),
            T("She always wins ties. Do not tie.", "Ничья всегда за ней. Не допускай ничьей.", "Gleichstände gewinnt sie immer. Spiel nicht auf Gleichstand.")),
        5: (1, T("Mercy of the reeds", "Милосердие тростника", "Gnade des Schilfs"),
            T("You carried a mother's word to her drowned son.", "Слово матери дошло до её утонувшего сына.",
              "Du hast das Wort einer Mutter zu ihrem ertrunkenen Sohn getragen."),
            T("The widow of the mill has a message to send.", "У вдовы с мельницы есть весть, которую нужно передать.",
              "Die Witwe der Mühle hat eine Botschaft zu senden.")),
        6: (3, T("Storm walker", "Идущий сквозь бурю", "Sturmgänger"),
            T("You walked the roads through three of their worst hours.", "Три худших часа на дорогах позади.",
              "Du bist die Wege durch drei ihrer schlimmsten Stunden gegangen."),
            T("Roads test those who travel them. Survive them.", "Дороги испытывают путников. Выдержи их.",
              "Wege prüfen die, die sie gehen. Übersteh sie.")),
        7: (1, T("Stargazer", "Звездочёт", "Sterndeuter"),
            T("You looked at the storm through Ysolde's telescope.", "Буря увидена в телескоп Изольды.",
              "Du hast den Sturm durch Ysoldes Fernrohr betrachtet.")
            , T("Someone in the heights watches the sky.", "Кто-то в горах наблюдает за небом.", "Jemand in den Höhen beobachtet den Himmel.")),
        8: (1, T("Keeper of the flame", "Хранитель пламени", "Hüter der Flamme"),
            T("You brought light back to Cape Harrow.", "Свет вернулся на мыс Харроу.", "Du hast das Licht nach Kap Harrow zurückgebracht."),
            T("Finish what Orrin started.", "Закончи то, что начал Оррин.", "Vollende, was Orrin begonnen hat.")),
    }
    s.rows("titles.tsv", [[n, g] for n, (g, _, _, _) in titles.items()])
    for n, (_, name, desc, hint) in titles.items():
        s.text(f"TITLE_{n}", name)
        s.text(f"TITLE_{n}_DESCRIPTION", desc)
        s.text(f"TITLE_{n}_HINT", hint)

    # number, Point (threshold), Name (a plain label on the status overview)
    s.rows("statuses.tsv", [[21, 3, "Fog-touched"], [22, 1, "Owes the ferryman"], [23, 3, "Trust of Saltgrave"], [24, 2, "Heard the whispers"]])

    paths = {  # number: (first event, conditions, start effects, name)
        1: ("{ev:orrin_bed}", "", "37;1$24;1$54$55;2$28;1$40;400$40;501",
            T("Saltgrave", "Солтгрейв", "Saltgrave")),
        2: ("{ev:ferry_landing}", "", "", T("Reed Ferry", "Тростниковый перевоз", "Schilffähre")),
        3: ("{ev:chapel_door}", "", "10;3", T("The Drowned Chapel", "Затонувшая часовня", "Die versunkene Kapelle")),
        4: ("{ev:mill_gate}", "", "", T("The Widow's Mill", "Мельница вдовы", "Die Mühle der Witwe")),
        5: ("{ev:vista_heights}", "", "24;2$54$55;3$50;{ev:gutter*10000+12}", T("Shepherd's Rest", "Приют пастуха", "Hirtenrast")),
        6: ("{ev:quarry_edge}", "", "", T("Quarry of Echoes", "Каменоломня эха", "Steinbruch der Echos")),
        7: ("{ev:obs_stairs}", "", "", T("The Copper Dome", "Медный купол", "Die Kupferkuppel")),
        8: ("{ev:cape_stair}", "3;1", "", T("Cape Harrow Beacon", "Маяк мыса Харроу", "Leuchtfeuer von Kap Harrow")),
    }
    s.rows("paths.tsv", [[n, ev, cond, stats] for n, (ev, cond, stats, _) in paths.items()])
    for n, (_, _, _, name) in paths.items():
        s.text(f"PATH_{n}", name)
    s.text("GATE_1", T("The Sluice Gate", "Шлюзовые ворота", "Das Schleusentor"))
    s.text("GATE_2", T("The Cliff Stair", "Скальная лестница", "Die Klippentreppe"))
    s.text("OPENED_PATHS_MAP_1", T("The Saltmarsh", "Солёное болото", "Die Salzmarsch"))
    s.text("OPENED_PATHS_MAP_2", T("The Harrow Heights", "Высоты Харроу", "Die Harrow-Höhen"))

    # chapter ends and info texts: number, picture (0: the number itself)
    s.rows("chapter_ends.tsv", [[1, 0], [2, 0]])
    s.rows("info_texts.tsv", [[1, 22], [2, 23]])
    pages = {
        "CHAPTER_END_1": [
            T("Chapter one: The Saltmarsh", "Глава первая: Солёное болото", "Erstes Kapitel: Die Salzmarsch"),
            T("The sluice gate stands open behind you. The chapel has gone under the sea, and somewhere in the fog Orrin's candle still burns.",
              "Шлюзовые ворота открыты у тебя за спиной. Часовня ушла под воду, а где-то в тумане всё ещё горит свеча Оррина.",
              "Das Schleusentor steht hinter dir offen. Die Kapelle ist im Meer versunken, und irgendwo im Nebel brennt noch Orrins Kerze."),
            T("Ahead lie the heights, the storm and the woman who gambles with light.",
              "Впереди горы, буря и женщина, играющая на свет.",
              "Vor dir liegen die Höhen, der Sturm und die Frau, die um Licht spielt.")],
        "CHAPTER_END_2": [
            T("Chapter two: The Harrow Heights", "Глава вторая: Высоты Харроу", "Zweites Kapitel: Die Harrow-Höhen"),
            T("You stand in the lamp room of Cape Harrow with an ember in your hands and the whole dark coast below you.",
              "Ты стоишь в фонарной комнате маяка Харроу, в руках уголёк, а внизу — всё тёмное побережье.",
              "Du stehst im Lampenraum von Kap Harrow, eine Glut in den Händen und die ganze dunkle Küste unter dir.")],
        "INFO_TEXT_1": [
            T("The Grey Tide", "Серый Прилив", "Die Graue Flut"),
            T("Every autumn the fog rises from the sea. For three hundred years the beacon on Cape Harrow has turned it back, and the Drowned with it.",
              "Каждую осень из моря поднимается туман. Триста лет маяк на мысе Харроу поворачивал его вспять — а с ним и утопленников.",
              "Jeden Herbst steigt der Nebel aus dem Meer. Dreihundert Jahre lang hat das Leuchtfeuer auf Kap Harrow ihn zurückgetrieben, und die Ertrunkenen mit ihm."),
            T("Now the beacon is dark. The marsh road, the ferry and the sluice gate lie between you and the heights.",
              "Теперь маяк погас. Между тобой и горами — болотная дорога, паром и шлюзовые ворота.",
              "Nun ist das Leuchtfeuer dunkel. Zwischen dir und den Höhen liegen der Sumpfweg, die Fähre und das Schleusentor.")],
        "INFO_TEXT_2": [
            T("The Harrow Heights", "Высоты Харроу", "Die Harrow-Höhen"),
            T("Above the marsh the land breaks into crags and gullies, and a storm has circled the cape for a week without end. Shepherds live here, and stranger folk.",
              "Над болотом земля ломается на скалы и овраги, и вот уже неделю над мысом кружит бесконечная буря. Здесь живут пастухи — и люди постраннее.",
              "Über dem Sumpf bricht das Land in Felsen und Schluchten auf, und ein Sturm kreist seit einer Woche ohne Ende um das Kap. Hier leben Hirten, und seltsameres Volk.")],
        "GAME_FINAL_1": [
            T("The Beacon Reborn", "Возрождённый маяк", "Das wiedergeborene Leuchtfeuer"),
            T("The lens turns, and the light of Saltgrave's last ember sweeps a hundred miles of sea. The Grey Tide shrinks back into the waves.",
              "Линза поворачивается, и свет последнего уголька Солтгрейва обегает сотню миль моря. Серый Прилив отступает в волны.",
              "Die Linse dreht sich, und das Licht der letzten Glut von Saltgrave streicht über hundert Meilen Meer. Die Graue Flut weicht in die Wellen zurück."),
            T("In its path the Drowned walk out over the water, toward the horizon, and do not look back.",
              "По лучу утопленники уходят по воде к горизонту и не оглядываются.",
              "In seinem Strahl gehen die Ertrunkenen über das Wasser hinaus, dem Horizont entgegen, und schauen nicht zurück.")],
        "GAME_FINAL_2": [
            T("The Keeper's Bargain", "Сделка смотрителя", "Der Handel des Hüters"),
            T("Without the lens the flame needs more than an ember. It needs a keeper. You give it your warmth, and it takes you in.",
              "Без линзы пламени мало уголька. Ему нужен смотритель. Ты отдаёшь ему своё тепло, и оно принимает тебя.",
              "Ohne die Linse braucht die Flamme mehr als eine Glut. Sie braucht einen Hüter. Du gibst ihr deine Wärme, und sie nimmt dich auf."),
            T("The beacon burns again, small and stubborn. Sailors say that on clear nights a figure can be seen in the lamp room, tending the fire.",
              "Маяк снова горит, маленький и упрямый. Моряки говорят, что ясными ночами в фонарной комнате видна фигура, которая следит за огнём.",
              "Das Leuchtfeuer brennt wieder, klein und beharrlich. Seeleute sagen, in klaren Nächten sehe man im Lampenraum eine Gestalt, die das Feuer hütet.")],
        "GAME_FINAL_3": [
            T("The Grey Accord", "Серое согласие", "Das Graue Abkommen"),
            T("You do not light the beacon. Instead you speak, in the Old Tongue, the word that every drowned sailor has been waiting to hear.",
              "Ты не зажигаешь маяк. Вместо этого ты произносишь на Старом языке слово, которое ждал каждый утонувший моряк.",
              "Du entzündest das Leuchtfeuer nicht. Stattdessen sprichst du in der Alten Zunge das Wort, auf das jeder ertrunkene Seemann gewartet hat."),
            T("They go home. And the fog, having nobody left to carry, lies down on the sea and sleeps.",
              "Они уходят домой. И туман, которому больше некого нести, ложится на море и засыпает.",
              "Sie gehen heim. Und der Nebel, der niemanden mehr zu tragen hat, legt sich auf das Meer und schläft.")],
    }
    for prefix, texts in pages.items():
        for k, t in enumerate(texts, start=1):
            s.text(f"{prefix}_{k}", t)

    endings = {
        1: (T("The Beacon Reborn", "Возрождённый маяк", "Das wiedergeborene Leuchtfeuer"),
            T("You relit the beacon with its lens.", "Маяк снова горит, и с ним его линза.", "Du hast das Leuchtfeuer mit seiner Linse neu entzündet.")),
        2: (T("The Keeper's Bargain", "Сделка смотрителя", "Der Handel des Hüters"),
            T("You became the beacon's fire.", "Твоё тепло стало огнём маяка.", "Du bist zum Feuer des Leuchtturms geworden.")),
        3: (T("The Grey Accord", "Серое согласие", "Das Graue Abkommen"),
            T("You sent the Drowned home to the sea.", "Утопленники ушли домой, в море.", "Du hast die Ertrunkenen heim ins Meer geschickt.")),
    }
    s.rows("game_finals.tsv", [[n] for n in endings])
    for n, (name, desc) in endings.items():
        s.text(f"ENDING_{n}", name)
        s.text(f"ENDING_{n}_DESCRIPTION", desc)

    epilogue = [  # (hero picture, conditions, text)
        (1, "15;{res:final_lens}", T(
            "Saltgrave relights its lamps from the beacon's fire. The first lamp on the harbour wall is named for Orrin.",
            "Солтгрейв зажигает свои фонари от огня маяка. Первый фонарь на портовой стене называют в честь Оррина.",
            "Saltgrave entzündet seine Lampen am Feuer des Leuchtturms. Die erste Lampe an der Hafenmauer trägt Orrins Namen.")),
        (4, "15;{res:ansel_freed}", T(
            "Tamsin leaves a candle in the mill window every night. Some nights, she says, it is lit before she gets there.",
            "Тамсин каждую ночь оставляет свечу в окне мельницы. Иногда, говорит она, свеча уже горит, когда она подходит.",
            "Tamsin stellt jede Nacht eine Kerze ins Mühlenfenster. Manche Nächte, sagt sie, brennt sie schon, bevor sie kommt.")),
        (2, "65;201$23;2201", T(
            "Hesk rows the black boat as before, but now he takes strangers too, and charges them a story instead of a coin.",
            "Хеск по-прежнему гоняет чёрную лодку, но теперь возит и чужаков — и берёт с них не монету, а историю.",
            "Hesk rudert das schwarze Boot wie zuvor, aber jetzt nimmt er auch Fremde mit und verlangt eine Geschichte statt einer Münze.")),
        (7, "15;{res:cinder_beaten}", T(
            "Cinder leaves the heights without her mask. Card players from Saltgrave to the capital still argue about the night she lost.",
            "Синдер покидает горы без маски. Игроки от Солтгрейва до столицы до сих пор спорят о той ночи, когда она проиграла.",
            "Cinder verlässt die Höhen ohne Maske. Kartenspieler von Saltgrave bis zur Hauptstadt streiten noch heute über die Nacht, in der sie verlor.")),
        (3, "15;{res:final_home}", T(
            "When the tide goes out, Abeline's chapel rises dry from the sea for the first time in ten years, and its bell rings by itself.",
            "Когда отступает вода, часовня Абелины впервые за десять лет поднимается из моря сухой, и её колокол звонит сам.",
            "Als die Flut zurückgeht, steigt Abelines Kapelle zum ersten Mal seit zehn Jahren trocken aus dem Meer, und ihre Glocke läutet von selbst.")),
        (6, "22;2303", T(
            "In Saltgrave and at Shepherd's Rest they sing a new verse about the apprentice who carried the ember. It gets longer every year.",
            "В Солтгрейве и в «Приюте пастуха» поют новый куплет об угольке, который пронесли сквозь туман. С каждым годом он всё длиннее.",
            "In Saltgrave und in der Hirtenrast singt man eine neue Strophe über den Lehrling, der die Glut trug. Sie wird jedes Jahr länger.")),
        (8, "3;8", T(
            "Ysolde adds a new star to her chart, low on the horizon where the cape should be. She never gets the chart back, and does not mind.",
            "Изольда наносит на карту новую звезду, низко над горизонтом, там, где мыс. Карту ей так и не вернули, но она не в обиде.",
            "Ysolde trägt einen neuen Stern in ihre Karte ein, tief am Horizont, wo das Kap liegt. Die Karte bekommt sie nie zurück, und es macht ihr nichts.")),
        (9, "15;{res:final_warmth}", T(
            "In the lamp room there are two keepers now. One of them was drowned, and one of them carried an ember from Saltgrave.",
            "Теперь в фонарной комнате два смотрителя. Один когда-то утонул, а другой принёс уголёк из Солтгрейва.",
            "Im Lampenraum gibt es jetzt zwei Hüter. Einer von ihnen ist ertrunken, und einer trug eine Glut aus Saltgrave herauf.")),
    ]
    s.rows("game_final_info.tsv", [[i, img, cond] for i, (img, cond, _) in enumerate(epilogue, start=1)])
    for i, (_, _, t) in enumerate(epilogue, start=1):
        s.text(f"GAME_FINAL_INFO_{i}", t)

    images = []
    for e in s.events:
        for a in e.answers:
            if a.image not in images:
                images.append(a.image)
    s.rows("cards.tsv", [[n, *CARD_ANIMATIONS.get(n, (0, "0"))] for n in images])
