"""Everything the caravan's story refers to by number: water, heroes, items, skills, titles, the
trust status, the four chapter paths, the two finals and their epilogue pages.

Skills, titles and statuses share one counter table, so their numbers never meet: titles 1-6,
skills 11-13, status 21.
"""
T = lambda en, ru: (en, ru)  # noqa: E731


def write(s):
    # Water is the only characteristic: one row of life icons on the HUD. A death on the sand
    # shows the bleached dunes (background 20).
    s.rows("characteristics.tsv", [[1, 1, 5, 20]])
    s.text("CHARACTERISTIC_1", T("Water", "Вода"))
    for i, t in enumerate([
        T("The last skin is empty. You lie down in the shade of a camel, and the sand sings you to sleep.",
          "Последний бурдюк пуст. Ты ложишься в тень верблюда, и песок поёт тебе колыбельную."),
        T("The sun walks over you all day. By evening the caravan is a line of shapes that do not move.",
          "Весь день солнце ходит по тебе. К вечеру караван — цепочка неподвижных силуэтов."),
        T("You dream of green roofs and rain. The glassblowers bury you with the compass in your hand.",
          "Тебе снятся зелёные крыши и дождь. Стеклодувы хоронят тебя с компасом в руке."),
    ], start=1):
        s.text(f"DEATH_TEXT_1_{i}", t)

    # hero, 1 when the name is known from the start
    s.rows("characters.tsv", [[1, 1], [2, 1], [3, 1], [4, 0], [5, 0], [6, 0]])
    heroes = {
        1: (T("Haddad, the old guide", "Хаддад, старый проводник"), None, [
            T("Forty years he led caravans across the sand and never lost a camel. A glass scorpion laid him low in Tamr.",
              "Сорок лет он водил караваны через пески и не потерял ни одного верблюда. В Тамре его свалил стеклянный скорпион."),
            T("He told you why Kesh waits for the rain-glass.", "Он рассказал тебе, почему Кеш ждёт стекло дождя.")]),
        2: (T("Mira, mistress of the glassblowers", "Мира, хозяйка стеклодувов"), None, [
            T("She blew the rain-glass with her people over seven years, and trusts nobody with it.",
              "Семь лет она со своими людьми выдувала стекло дождя и никому его не доверяет."),
            T("Her mother was born in Kesh, when its roofs were still green.", "Её мать родилась в Кеше, когда крыши там ещё были зелёными.")]),
        3: (T("Beya, the water-seller", "Бейя, водоноска"), None, [
            T("She sells water in the market of Tamr and knows every well between the oasis and Kesh.",
              "Она продаёт воду на рынке Тамра и знает все колодцы между оазисом и Кешем.")]),
        4: (T("Tarek of the veiled riders", "Тарек из всадников в покрывалах"), T("Veiled rider", "Всадник в покрывале"), [
            T("Chief of the riders in blue. The sand told him things walk out of it this year.",
              "Вождь синих всадников. Песок сказал ему, что в этом году из него выходит всякое.")]),
        5: (T("Suhail, keeper of the Salt Well", "Сухайль, хранитель Солёного колодца"), T("The well-keeper", "Хранитель колодца"), [
            T("Tarek's uncle. He plays twenty-one for his water, and lost to you.",
              "Дядя Тарека. Он играет на свою воду в двадцать одно и проиграл тебе.")]),
        6: (T("Amira, warden of Kesh", "Амира, хранительница Кеша"), T("Warden of the dry city", "Хранительница сухого города"), [
            T("She kept Kesh alive for seven dry years, jar by jar.", "Семь сухих лет она сохраняла Кешу жизнь, кувшин за кувшином."),
            T("She met the caravan at the open gates herself.", "Она сама встретила караван у открытых ворот.")]),
    }
    for n, (name, hidden, descriptions) in heroes.items():
        s.text(f"HERO_{n}", name)
        if hidden:
            s.text(f"HERO_UNKNOWN_{n}", hidden)
        for d, t in enumerate(descriptions, start=1):
            s.text(f"HERO_{n}_DESCRIPTION_{d}", t)

    items = {
        1: (T("Star compass", "Звёздный компас"),
            T("Haddad's brass compass. Its needle points to the brightest star of the evening.",
              "Латунный компас Хаддада. Его стрелка указывает на самую яркую вечернюю звезду.")),
        2: (T("Glass beads", "Стеклянные бусы"),
            T("A pouch of the glassblowers' beads. In the desert they are worth more than coins.",
              "Мешочек бус работы стеклодувов. В пустыне они ценятся дороже монет.")),
        3: (T("Camel-hair rope", "Верёвка из верблюжьей шерсти"),
            T("Rough, brown and stronger than it looks.", "Грубая, бурая и прочнее, чем кажется.")),
        4: (T("Copper sling", "Медная праща"),
            T("Bought from a boy in the market of Tamr, along with three lessons.",
              "Куплена у мальчишки на рынке Тамра вместе с тремя уроками.")),
        5: (T("Bone cards", "Костяные карты"),
            T("Suhail's old deck. It does not cheat, which is why he gave it away.",
              "Старая колода Сухайля. Она не жульничает, потому он её и отдал.")),
        6: (T("The rain-glass", "Стекло дождя"),
            T("A bell of green glass as tall as a child. Hung in the wind, it sings, and the clouds answer.",
              "Колокол зелёного стекла ростом с ребёнка. Повешенный на ветру, он поёт, и тучи отзываются.")),
    }
    s.rows("items.tsv", [[n] for n in items])
    for n, (name, desc) in items.items():
        s.text(f"ITEM_{n}", name)
        s.text(f"ITEM_{n}_DESCRIPTION", desc)

    skills = {  # number: (gains needed, name, description)
        11: (2, T("Dune-reading", "Чтение дюн"),
             T("You see where the sand is soft and where the wind is about to turn.", "Ты видишь, где песок рыхлый и где вот-вот повернёт ветер.")),
        12: (1, T("Sling-craft", "Праща"), T("Three lessons from a market boy, and a good eye.", "Три урока рыночного мальчишки и верный глаз.")),
        13: (1, T("Trader's eye", "Глаз торговца"),
             T("You watch the hands across the table, and what they hide.", "Ты следишь за руками по ту сторону стола — и за тем, что они прячут.")),
    }
    s.rows("skills.tsv", [[n, g] for n, (g, _, _) in skills.items()])
    for n, (_, name, desc) in skills.items():
        s.text(f"SKILL_{n}", name)
        s.text(f"SKILL_{n}_DESCRIPTION", desc)

    titles = {  # number: (gains needed, name, description, hint)
        1: (1, T("Caravan guide", "Караванный проводник"), T("You took Haddad's compass and his caravan.", "Компас Хаддада и его караван теперь в твоих руках."),
            T("An old guide has something to hand on.", "Старому проводнику есть что передать.")),
        2: (1, T("Card sharp of the salt", "Шулер солончака"), T("You beat Suhail at twenty-one on his own table.", "Сухайль проиграл тебе в двадцать одно за собственным столом."),
            T("The well-keeper wins ties.", "Ничья всегда за хранителем колодца.")),
        3: (1, T("Friend of the veiled riders", "Друг всадников в покрывалах"), T("You paid the riders' toll in glass.", "Пошлина всадникам уплачена стеклом."),
            T("Not every toll is paid in water.", "Не всякую пошлину платят водой.")),
        4: (1, T("Rainbringer", "Приносящий дождь"), T("Kesh trusted you with its first rain.", "Кеш доверил тебе свой первый дождь."),
            T("Win the caravan's trust before the tower.", "Заслужи доверие каравана до башни.")),
        5: (1, T("Wanderer of the open sand", "Странник открытых песков"), T("You rang the rain-glass once and went back to the desert.",
                                                                            "Один удар в стекло дождя — и снова дорога в пустыню."),
            T("Not everyone stays where the rain falls.", "Не всякий остаётся там, где идёт дождь.")),
        6: (1, T("Reader of the buried bell", "Читающий погребённый колокол"), T("You read the warning on the bell under the sand.",
                                                                                "Тебе открылось предостережение на колоколе под песком."),
            T("The glass city left a message.", "Стеклянный город оставил послание.")),
    }
    s.rows("titles.tsv", [[n, g] for n, (g, _, _, _) in titles.items()])
    for n, (_, name, desc, hint) in titles.items():
        s.text(f"TITLE_{n}", name)
        s.text(f"TITLE_{n}_DESCRIPTION", desc)
        s.text(f"TITLE_{n}_HINT", hint)

    s.rows("statuses.tsv", [[21, 3, "Caravan's trust"]])

    paths = {  # number: (first event, conditions, start effects, name)
        1: ("{ev:haddad_tent}", "", "37;1$31;1$49;10103$54$55;2", T("Tamr", "Тамр")),
        2: ("{ev:dunes_song}", "", "31;2$54$55;3", T("The Singing Dunes", "Поющие дюны")),
        3: ("{ev:salt_flat}", "", "31;3$54$55;3", T("The Salt Well", "Солёный колодец")),
        4: ("{ev:kesh_gate}", "", "31;4$54$55;4", T("The Gates of Kesh", "Ворота Кеша")),
    }
    s.rows("paths.tsv", [[n, ev, cond, stats] for n, (ev, cond, stats, _) in paths.items()])
    for n, (_, _, _, name) in paths.items():
        s.text(f"PATH_{n}", name)

    pages = {
        "GAME_FINAL_1": [
            T("Rain over Kesh", "Дождь над Кешем"),
            T("For three days the rain-glass sings in the wind-tower, and for three days it rains. The cisterns fill; the roofs of Kesh turn green by the end of spring.",
              "Три дня стекло дождя поёт на ветряной башне, и три дня идёт дождь. Цистерны наполняются; к концу весны крыши Кеша зеленеют."),
            T("You stay. Caravans come to Kesh again, and every one of them asks for the guide who brought the rain.",
              "Ты остаёшься. В Кеш снова идут караваны, и каждый первым делом спрашивает, кто привёз дождь.")],
        "GAME_FINAL_2": [
            T("The Open Sand", "Открытые пески"),
            T("Behind you the rain falls on Kesh; ahead the dunes lie dry and gold. The compass needle finds its star, as it did for Haddad.",
              "За спиной дождь падает на Кеш; впереди сухие золотые дюны. Стрелка компаса находит свою звезду, как находила для Хаддада."),
            T("Somewhere out there another town is waiting for water, and someone will have to show the glassblowers the road.",
              "Где-то там другой город ждёт воды, и кто-то должен показать стеклодувам дорогу.")],
    }
    for prefix, texts in pages.items():
        for k, t in enumerate(texts, start=1):
            s.text(f"{prefix}_{k}", t)

    endings = {
        1: (T("Rain over Kesh", "Дождь над Кешем"), T("You stayed in Kesh with its first rain.", "Кеш с его первым дождём стал твоим домом.")),
        2: (T("The Open Sand", "Открытые пески"), T("You went back to the desert.", "Пустыня снова стала твоей дорогой.")),
    }
    s.rows("game_finals.tsv", [[n] for n in endings])
    for n, (name, desc) in endings.items():
        s.text(f"ENDING_{n}", name)
        s.text(f"ENDING_{n}_DESCRIPTION", desc)

    epilogue = [  # (hero picture, conditions, text)
        (1, "", T("In Tamr, Haddad's hand heals. He sits at the gate every evening and asks each caravan for news of his apprentice.",
                  "В Тамре рука Хаддада заживает. Каждый вечер он сидит у ворот и спрашивает у всякого каравана вести о своём ученике.")),
        (2, "15;{res:mira_mother}", T("Mira plants a vine on her mother's old roof in Kesh. It is the first green thing on the street.",
                                      "Мира сажает виноградную лозу на старой крыше своей матери в Кеше. Это первая зелень на всей улице.")),
        (4, "15;{res:riders_traded}#15;{res:toll_paid}", T("The veiled riders keep the road to Kesh now, and take their toll in stories.",
                                                           "Теперь дорогу на Кеш стерегут всадники в покрывалах, и пошлину они берут историями.")),
        (5, "15;{res:suhail_beaten}", T("Suhail tells every traveller how a child beat him at his own table. The story gets better each time.",
                                        "Сухайль рассказывает каждому путнику, как ребёнок обыграл его за его же столом. С каждым разом история всё лучше.")),
        (6, "15;{res:amira_warned}", T("Once a year, and never more, Amira rings the rain-glass. Kesh does not drown.",
                                       "Раз в год, и никогда чаще, Амира звонит в стекло дождя. Кеш не тонет.")),
    ]
    s.rows("game_final_info.tsv", [[i, img, cond] for i, (img, cond, _) in enumerate(epilogue, start=1)])
    for i, (_, _, t) in enumerate(epilogue, start=1):
        s.text(f"GAME_FINAL_INFO_{i}", t)

    images = []
    for e in s.events:
        for a in e.answers:
            if a.image not in images:
                images.append(a.image)
    s.rows("cards.tsv", [[n, 0, "0"] for n in images])
    # Chapter ends (number, picture; 0: the number itself): each shows what lies ahead of the road.
    s.rows("chapter_ends.tsv", [[1, 0], [2, 0], [3, 0]])
    for prefix, texts in {
        "CHAPTER_END_1": [
            T("Chapter one: Tamr", "Глава первая: Тамр"),
            T("Behind you the palms of Tamr sink into the haze. Ahead lie nine days of sand, forty camels to water and a bell of green glass to keep whole.",
              "Позади пальмы Тамра тонут в мареве. Впереди девять дней песков, сорок верблюдов, которых надо поить, и колокол зелёного стекла, который надо довезти целым.")],
        "CHAPTER_END_2": [
            T("Chapter two: The Singing Dunes", "Глава вторая: Поющие дюны"),
            T("The storm has passed and the veiled riders have gone east. On the horizon the salt shines like a second sun.",
              "Буря миновала, всадники в покрывалах ушли на восток. На горизонте, как второе солнце, сияет соль.")],
        "CHAPTER_END_3": [
            T("Chapter three: The Salt Well", "Глава третья: Солёный колодец"),
            T("Kesh is close now. The glassblowers have stopped asking whether a child can find the road.",
              "Кеш уже близко. Стеклодувы больше не спрашивают, найдёт ли ребёнок дорогу.")],
    }.items():
        for k, t in enumerate(texts, start=1):
            s.text(f"{prefix}_{k}", t)
    # The pack has no info texts, but the table must be there.
    s.rows("info_texts.tsv", [])
