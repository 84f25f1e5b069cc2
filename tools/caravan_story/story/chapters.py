"""The four chapters of "The Glass Caravan", one path each on the chapter map.

1 Tamr: the old guide falls ill and the apprentice takes the caravan out of the oasis town.
2 The Singing Dunes: a sandstorm and the veiled riders.
3 The Salt Well: the well-keeper who plays for water with bone cards (Game21).
4 The Gates of Kesh: the rain-glass is hung in the tower, or carried on into the open sand.

Characteristic 1 is water, the only one the HUD shows (life mode). Status 21 counts the
caravan's trust in its new guide; the finals read it.
Heroes: 1 Haddad, 2 Mira, 3 Beya, 4 Tarek (veiled rider), 5 Suhail (well-keeper), 6 Amira.
"""
from story.model import A, R, BATTLE

T = lambda en, ru: (en, ru)  # noqa: E731


def chapter_one(s):
    s.event("haddad_tent", 1, 1, T(
        "The lamp in the guide's tent smokes and gutters. Old Haddad lies on his rugs with his hand wrapped in wet cloth.$"
        "\"A scorpion of glass,\" he says. \"It came out of the sand as if the desert had blown it. Tomorrow the caravan leaves for Kesh, and you will lead it.\"",
        "Лампа в шатре проводника коптит и мигает. Старый Хаддад лежит на коврах, рука обмотана мокрой тряпкой.$"
        "«Стеклянный скорпион, — говорит он. — Вылез из песка, будто пустыня его выдула. Завтра караван уходит в Кеш, и вести его будешь ты»."),
        [
            A("Card_eye", T("Ask why Kesh needs the caravan", "Спросить, зачем каравану в Кеш"),
              R("haddad_tent", T("\"Kesh has had no rain for seven years. Our glassmakers have blown the rain-glass for its tower. Hung in the wind, it sings, and the clouds answer.\"",
                                 "«В Кеше семь лет не было дождя. Наши стеклодувы выдули для его башни стекло дождя. Повешенное на ветру, оно поёт, и тучи отзываются»."),
                stats="52;1002", name="haddad_told"),
              cond="16;{res:haddad_told}"),
            A("Card_compass", T("Take his star compass", "Взять его звёздный компас", ),
              R("camp_dawn", T("The brass is warm from his hand. The needle points not north but to the brightest star of the evening.",
                               "Латунь ещё тёплая от его руки. Стрелка указывает не на север, а на самую яркую вечернюю звезду."),
                stats="2;1$52;1001$9;1")),
        ])

    s.event("camp_dawn", 2, 2, T(
        "At dawn the camels kneel in a row, loaded with straw-packed crates. Mira, mistress of the glassblowers, looks you up and down.$"
        "\"Haddad's apprentice,\" she says. \"My people ask whether a child can find the road to Kesh.\"",
        "На рассвете верблюды лежат в ряд, навьюченные ящиками с соломой. Мира, хозяйка стеклодувов, оглядывает тебя с головы до ног.$"
        "«Ученик Хаддада, — говорит она. — Мои люди спрашивают, найдёт ли ребёнок дорогу в Кеш»."),
        [
            A("Card_talk", T("Tell them the plain truth", "Сказать им честно, как есть", ),
              R("camp_cargo", T("\"I have walked this road twice behind Haddad. I have never led it. I will learn fast.\" Some of them nod.",
                                "«Я дважды прошёл этот путь за Хаддадом. Вести не доводилось. Я быстро учусь». Кое-кто кивает."),
                stats="25;21")),
            A("Card_compass", T("Hold up Haddad's compass", "Поднять компас Хаддада"),
              R("camp_cargo", T("The glassblowers know that compass. \"He gave it to you?\" Mira's face softens a little.",
                                "Стеклодувы знают этот компас. «Он отдал его тебе?» Лицо Миры чуть смягчается."),
                stats="25;21"),
              cond="3;1"),
            A("Card_sun", T("Say the desert does not care for age", "Сказать, что пустыне всё равно, сколько тебе лет"),
              R("camp_cargo", T("Mira laughs without warmth. \"No. It does not care for anything.\"",
                                "Мира смеётся без тепла. «Верно. Ей вообще ни до чего нет дела»."))),
        ], stats="61")

    s.event("camp_cargo", 2, 2, T(
        "Mira opens the largest crate. Inside, in a nest of straw, lies a bell of green glass as tall as a child, with a tongue of glass inside it.$"
        "\"The rain-glass,\" she says. \"If it breaks, seven years of our work break with it.\"",
        "Мира открывает самый большой ящик. Внутри, в гнезде из соломы, лежит колокол зелёного стекла ростом с ребёнка, и в нём стеклянный язычок.$"
        "«Стекло дождя, — говорит она. — Разобьётся — и семь лет нашей работы разобьются вместе с ним»."),
        [
            A("Card_bell", T("Promise to bring it whole", "Пообещать довезти его целым"),
              R("well_market", T("You lay your hand on the crate. The glass hums under your palm like a held breath. Mira nods and gives you a pouch of beads for the road.",
                                 "Ты кладёшь ладонь на ящик. Стекло гудит под рукой, как затаённое дыхание. Мира кивает и даёт тебе в дорогу мешочек бус."),
                stats="2;6$2;2$52;2001")),
            A("Card_rope", T("Check the lashings yourself", "Самому проверить крепления"),
              R("well_market", T("One strap is frayed through. You replace it with camel-hair rope and keep the rest of the coil.",
                                 "Один ремень перетёрт насквозь. Ты заменяешь его верёвкой из верблюжьей шерсти, а остаток мотка берёшь себе."),
                stats="2;6$2;3$25;21$52;2001")),
        ])

    s.event("well_market", 3, 3, T(
        "Beya the water-seller sits under her awning among dripping skins. \"Kesh is nine days away, guide, and the wells between are salt or sand.\"",
        "Водоноска Бейя сидит под навесом среди мокрых бурдюков. «До Кеша девять дней, проводник, а колодцы по пути — соль да песок»."),
        [
            A("Card_water", T("Buy every skin she has", "Купить все её бурдюки"),
              R("market_sling", T("She counts the caravan's coins twice and gives you a look of pity with the water.",
                                  "Она дважды пересчитывает монеты каравана и вместе с водой дарит тебе взгляд, полный жалости."),
                stats="1;1*1$48;1*-6")),
            A("Card_bead", T("Haggle with glass beads", "Торговаться стеклянными бусами"),
              R("market_sling", T("She holds a bead to the sun and forgets to frown. You leave with full skins and beads to spare.",
                                  "Она подносит бусину к солнцу и забывает хмуриться. Ты уходишь с полными бурдюками, и бусы ещё остались."),
                stats="1;1*1$48;1*-6$6;13"),
              cond="3;2"),
            A("Card_talk", T("Ask what lies on the road", "Спросить, что ждёт на дороге"),
              R("well_market", T("\"Riders in blue veils. A well-keeper who plays cards for water. And the dunes sing before a storm. When they sing, tie down everything.\"",
                                 "«Всадники в синих покрывалах. Хранитель колодца, что играет на воду в карты. И дюны поют перед бурей. Запели — привязывай всё»."),
                stats="52;3001", name="beya_warned"),
              cond="16;{res:beya_warned}"),
        ])

    s.event("market_sling", 3, 0, T(
        "A boy follows you through the market, spinning a copper sling over his head. \"For the road,\" he offers. \"Riders fear a good stone.\"",
        "За тобой по рынку идёт мальчишка и крутит над головой медную пращу. «В дорогу, — предлагает он. — Всадники боятся хорошего камня»."),
        [
            A("Card_sling", T("Trade him a bead for it", "Отдать за неё бусину"),
              R("tamr_gate", T("He bites the bead, grins and shows you how to throw.",
                               "Он пробует бусину на зуб, ухмыляется и показывает, как бросать."),
                stats="5;2$2;4"),
              cond="3;2"),
            A("Card_water", T("Trade him a drink of water", "Отдать за неё глоток воды"),
              R("tamr_gate", T("He drinks half a skin without stopping, wipes his mouth and hands you the sling.",
                               "Он выпивает полбурдюка не переводя дух, вытирает рот и протягивает тебе пращу."),
                stats="1;1*-1$2;4")),
            A("Card_road", T("Walk on", "Пройти мимо"),
              R("tamr_gate", T("The stone he throws after you misses by a hand. He does not mean it to hit.",
                               "Камень, брошенный вслед, пролетает в ладони от тебя. Попасть он и не хотел."))),
        ])

    s.event("tamr_gate", 2, 2, T(
        "The caravan waits at the gate of Tamr: forty camels, twelve glassblowers, one rain-glass and you. The oasis palms rattle in a dry wind.",
        "Караван ждёт у ворот Тамра: сорок верблюдов, двенадцать стеклодувов, одно стекло дождя — и ты. Пальмы оазиса сухо шуршат на ветру."),
        [
            A("Card_road", T("Lead them out into the sand", "Вывести их в пески"),
              R(None, T("The gate closes behind the last camel. Ahead the dunes lie in long gold waves under the morning.",
                        "Ворота закрываются за последним верблюдом. Впереди длинными золотыми волнами лежат утренние дюны."),
                stats="35;1$12;2$14")),
            A("Card_tent", T("Say goodbye to Haddad first", "Сначала попрощаться с Хаддадом"),
              R("tamr_gate", T("He is asleep. You leave his lamp trimmed and full of oil, as he taught you.",
                               "Он спит. Ты подрезаешь фитиль и доливаешь масла в его лампу, как он учил."),
                stats="25;21", name="haddad_farewell"),
              cond="16;{res:haddad_farewell}"),
        ])


def chapter_two(s):
    s.event("dunes_song", 4, 2, T(
        "On the third day the dunes begin to sing: a low hum, rising out of the sand itself, that the camels feel before you hear it.",
        "На третий день дюны начинают петь: низкий гул поднимается из самого песка, и верблюды чуют его раньше, чем слышишь ты."),
        [
            A("Card_rope", T("Rope the camels nose to tail", "Связать верблюдов цепочкой"),
              R("storm", T("The glassblowers grumble at the delay, then thank you an hour later.",
                           "Стеклодувы ворчат из-за задержки, а через час благодарят."),
                stats="25;21"),
              cond="3;3"),
            A("Card_compass", T("Turn for the rocks on the horizon", "Свернуть к скалам на горизонте"),
              R("storm", T("The compass needle swings toward the dark ridge. You reach its lee as the first wall of sand rises.",
                           "Стрелка компаса поворачивает к тёмному гребню. Вы добираетесь до его подветренной стороны, когда встаёт первая стена песка."),
                stats="6;11")),
            A("Card_road", T("Press on and outrun it", "Идти дальше и обогнать бурю"),
              R("storm", T("Nobody outruns the sand. It catches you in the open.",
                           "Песок никто не обгонял. Он настигает вас на открытом месте."),
                stats="1;1*-1")),
        ])

    s.event("storm", 5, 2, T(
        "The storm turns noon into dusk. Sand hisses against the crates, and somewhere in the brown dark a camel screams and breaks its line.",
        "Буря превращает полдень в сумерки. Песок шипит по ящикам, и где-то в бурой мгле кричит верблюд и рвёт повод."),
        [
            A("Card_bell", T("Shield the rain-glass crate", "Закрыть собой ящик со стеклом"),
              R("storm_after", T("You spend the storm with your back against the crate. The glass inside hums the whole time, louder than the dunes.",
                                 "Ты пережидаешь бурю, прижавшись спиной к ящику. Стекло внутри гудит всё это время, громче дюн."),
                stats="1;1*-1$25;21", name="glass_shielded")),
            A("Card_camel", T("Run after the camel", "Бежать за верблюдом"),
              R("storm_after", T("You find it by its bell, half buried. On its back are the water skins.",
                                 "Ты находишь его по колокольчику, наполовину засыпанного. На его спине бурдюки с водой."),
                stats="1;1*1$48;1*-6")),
        ])

    s.event("storm_after", 4, 2, T(
        "When the wind drops, the dunes have moved. Half a mile off, where no dune stood before, a blue banner flaps on a spear.",
        "Когда ветер стихает, дюны уже на новом месте. В полумиле, где прежде не было бархана, на копье хлопает синее знамя."),
        [
            A("Card_eye", T("Go alone to see who it is", "Пойти одному посмотреть, кто там"),
              R("riders", T("Three riders wait by the spear, veiled to the eyes in blue.",
                            "У копья ждут три всадника в синих покрывалах до самых глаз."))),
            A("Card_sling", T("Go with the sling ready", "Идти с пращой наготове"),
              R("riders", T("You walk with a stone in the pouch, as the boy taught you. The riders see it, and one of them laughs.",
                            "Ты идёшь с камнем в кармане пращи, как учил мальчишка. Всадники замечают это, и один смеётся."),
                stats="6;12$21;302"),
              cond="3;4"),
        ])

    s.event("riders", 6, 4, T(
        "The tallest rider lowers his veil a finger's width. \"The storm has given us your caravan, guide. Pay the desert's toll: a skin of water.\"",
        "Самый высокий всадник опускает покрывало на палец. «Буря отдала нам твой караван, проводник. Плати пошлину пустыни — бурдюк воды»."),
        [
            A("Card_water", T("Pay the toll", "Заплатить пошлину"),
              R("riders_camp", T("Your skins grow lighter. The rider bows from the saddle. \"Fair road, guide. Come and eat with us.\"",
                                 "Бурдюки становятся легче. Всадник кланяется из седла. «Доброй дороги, проводник. Поешь с нами»."),
                stats="1;1*-1$64;401", name="toll_paid"),
              cond="41;1*1"),
            A("Card_fight", T("Refuse and fight", "Отказать и драться"),
              R("riders_camp", T("Steel comes out on both sides. When it is over the riders are gone into the dunes, and you are bleeding water from a cut skin.",
                                 "С обеих сторон обнажаются клинки. Когда всё кончено, всадники уходят в дюны, а из пробитого бурдюка у тебя течёт вода."),
                stats="21;302$1;1*-1", name="riders_fought")),
            A("Card_bead", T("Offer glass instead of water", "Предложить стекло вместо воды"),
              R("riders_camp", T("He rolls a bead on his palm. \"Glass that holds the sun. My daughter will wear it. Keep your water.\"",
                                 "Он катает бусину по ладони. «Стекло, в котором живёт солнце. Моя дочь будет его носить. Оставь свою воду»."),
                stats="5;2$64;401$9;3", name="riders_traded"),
              cond="3;2"),
        ])

    s.event("riders_camp", 6, 4, T(
        "At dusk the veiled riders' fires are burning in the hollow. Tarek, their chief, pours you bitter tea.$"
        "\"The sand has been moving wrong this year,\" he says. \"Things walk out of it. Glass things.\"",
        "В сумерках в ложбине горят костры всадников в покрывалах. Тарек, их вождь, наливает тебе горький чай.$"
        "«В этом году песок ходит неправильно, — говорит он. — Из него выходит всякое. Стеклянное»."),
        [
            A("Card_talk", T("Tell him of Haddad's scorpion", "Рассказать ему о скорпионе Хаддада"),
              R("riders_gift", T("\"Then they are waking under the old city,\" Tarek says. \"Go by the Salt Well, not by the ruins.\"",
                                 "«Значит, они просыпаются под старым городом, — говорит Тарек. — Иди через Солёный колодец, а не через руины»."),
                stats="52;4001")),
            A("Card_tent", T("Sleep, and trust his fire", "Уснуть, доверившись его костру"),
              R("riders_gift", T("You wake at dawn with a blanket over you that is not yours, and every crate untouched.",
                                 "Ты просыпаешься на рассвете под чужим одеялом, и все ящики нетронуты."),
                stats="25;21"),
              cond="15;{res:toll_paid}#15;{res:riders_traded}"),
        ], cond="")

    s.event("riders_gift", 6, 4, T(
        "When you saddle up, Tarek rides alongside. \"The well-keeper at the Salt Well is my uncle Suhail. He will want to play you for his water. He cheats only at the end.\"",
        "Когда вы седлаете верблюдов, Тарек едет рядом. «Хранитель Солёного колодца — мой дядя Сухайль. Он захочет сыграть с тобой на воду. Жульничает он только под конец»."),
        [
            A("Card_road", T("Thank him and ride on", "Поблагодарить и ехать дальше"),
              R("dry_oasis", T("The veiled riders turn east, and their blue banner shrinks to a spark on the dunes.",
                               "Всадники в покрывалах поворачивают на восток, и их синее знамя превращается в искру на дюнах."))),
            A("Card_give", T("Give him a glass bead for his daughter", "Дать ему бусину для дочери"),
              R("dry_oasis", T("\"Then we are friends,\" Tarek says, and rides away singing.",
                               "«Значит, мы друзья», — говорит Тарек и уезжает с песней."),
                stats="5;2$25;21"),
              cond="3;2"),
        ])

    s.event("dry_oasis", 4, 0, T(
        "On the fifth day you reach an oasis that has died: a ring of grey palms around a pool of cracked mud. In the mud are fresh tracks of something with too many legs.",
        "На пятый день вы выходите к умершему оазису: кольцо серых пальм вокруг лужи потрескавшейся грязи. В грязи свежие следы чего-то многоногого."),
        [
            A("Card_water", T("Dig where the mud is darkest", "Копать там, где грязь темнее"), [
              R(None, T("An arm's length down the sand turns wet. By evening every skin is topped up with brown, gritty, precious water.",
                        "На глубине вытянутой руки песок становится мокрым. К вечеру все бурдюки долиты бурой, скрипучей на зубах и драгоценной водой."),
                stats="1;1*1$48;1*-6$35;2$12;3$14", cond="7;11"),
              R(None, T("You dig until your nails split. The sand stays dry, and the tracks lead away toward the salt.",
                        "Ты копаешь, пока не ломаются ногти. Песок остаётся сухим, а следы уходят к солончаку."),
                stats="35;2$12;3$14", cond="8;11")]),
            A("Card_road", T("Follow the tracks toward the salt", "Пойти по следам к солончаку"),
              R(None, T("The tracks end at the edge of a white plain. Beyond it, small in the glare, stands a well.",
                        "Следы обрываются у края белой равнины. За ней, крошечный в слепящем свете, стоит колодец."),
                stats="35;2$12;3$14")),
        ])

    # Battles with the glass creatures and with the sand: drawn at random from this pool.
    def battle(name, text, answers):
        s.event(name, 0, 0, text, answers, type=BATTLE)

    battle("bat_scorpion", T(
        "A scorpion of clear glass, big as a dog, scuttles out of the sand with the sun burning inside its sting.",
        "Из песка выбегает скорпион из прозрачного стекла, величиной с собаку, и в его жале горит солнце."),
        [A("Card_sling", T("Crack it with a sling stone", "Разбить его камнем из пращи"),
           R(0, T("The stone rings on its back. It shatters into a thousand sparks.", "Камень звенит о его спину. Он рассыпается тысячей искр.")),
           cond="3;4"),
         A("Card_rope", T("Snare its tail with the rope", "Захлестнуть ему хвост верёвкой"),
           R(0, T("You drag it into the sun until it goes still and dull.", "Ты тащишь его на солнце, пока он не замирает и не тускнеет.")),
           cond="3;3"),
         A("Card_run", T("Run for the camels", "Бежать к верблюдам"),
           R(0, T("Its sting cracks a water skin as you pass.", "На бегу его жало раскалывает бурдюк с водой."), stats="1;1*-1"))])

    battle("bat_rider", T(
        "A rider who is not one of Tarek's comes out of the heat haze at a gallop, spear low, aiming for the water camels.",
        "Из марева галопом вылетает всадник — не из людей Тарека — с опущенным копьём, прямо к верблюдам с водой."),
        [A("Card_sling", T("Stand and throw", "Встать и метнуть камень"),
           R(0, T("The stone takes him on the shoulder. He wheels away and does not come back.", "Камень попадает ему в плечо. Он разворачивается и больше не возвращается.")),
           cond="7;12"),
         A("Card_fight", T("Grab his spear", "Схватиться за копьё"),
           R(0, T("You wrench it away, but his camel kicks a skin open as he flees.", "Ты вырываешь копьё, но его верблюд, убегая, распарывает бурдюк."), stats="1;1*-1"))])

    battle("bat_sand", T(
        "The ground slides under the caravan: a sand-sink, pulling the last camel down by the hind legs.",
        "Земля ползёт под караваном: песчаная воронка тянет последнего верблюда вниз за задние ноги."),
        [A("Card_rope", T("Throw the rope and haul", "Бросить верёвку и тянуть"),
           R(0, T("Ten glassblowers on one rope. The camel comes out bawling.", "Десять стеклодувов на одной верёвке. Верблюд выбирается, ревя во всё горло.")),
           cond="3;3"),
         A("Card_compass", T("Read the dune and step around", "Прочесть бархан и обойти"),
           R(0, T("You see the soft patch before the others do and turn the line aside.", "Ты замечаешь рыхлое место раньше других и уводишь цепочку в сторону.")),
           cond="7;11"),
         A("Card_camel", T("Cut the load loose", "Срезать поклажу"),
           R(0, T("The camel is saved. Two skins of water are not.", "Верблюда удалось спасти. Два бурдюка воды — нет."), stats="1;1*-1"))])

    battle("bat_swarm", T(
        "Glass beetles pour from a crack in the crust, clicking, and climb toward the crate that hums.",
        "Из трещины в корке сыплются стеклянные жуки, щёлкают и лезут к гудящему ящику."),
        [A("Card_bell", T("Strike the crate so the glass rings", "Ударить по ящику, чтобы стекло зазвенело"),
           R(0, T("The rain-glass rings once, high and pure. The beetles crack like ice and lie still.",
                  "Стекло дождя звенит один раз, высоко и чисто. Жуки трескаются, как лёд, и замирают.")),
           cond="3;6"),
         A("Card_run", T("Drive the camels through them", "Прогнать верблюдов прямо по ним"),
           R(0, T("The beetles crunch under the hooves, but they bite through a skin first.", "Жуки хрустят под копытами, но прежде прокусывают бурдюк."),
             stats="1;1*-1"))])


def chapter_three(s):
    s.event("salt_flat", 7, 0, T(
        "The dunes end at a white plain of salt so bright it hurts. In its middle stands a stone well with a hut beside it, and a single thorn tree.",
        "Дюны кончаются белой солёной равниной, такой яркой, что больно глазам. Посреди неё — каменный колодец, при нём хижина и одинокое терновое дерево."),
        [
            A("Card_water", T("Go straight to the well", "Идти прямо к колодцу"),
              R("suhail_well", T("The rope is drawn up and padlocked to a post. Someone does not give water away.",
                                 "Верёвка выбрана и пристёгнута к столбу замком. Воду здесь даром не раздают."))),
            A("Card_eye", T("Circle the flat and look", "Обойти равнину и осмотреться"),
              R("suhail_well", T("Half buried in the salt you find the bones of a caravan that came here without water. You look away.",
                                 "Наполовину засыпанные солью, ты находишь кости каравана, пришедшего сюда без воды. Ты отводишь взгляд."),
                stats="6;11")),
        ], stats="29;1")  # a death on the salt returns here

    s.event("suhail_well", 7, 5, T(
        "An old man comes out of the hut shuffling a deck of bone cards. \"Water is dear on the salt,\" he says. \"But I am bored, guide, and I will play you for it.\"",
        "Из хижины выходит старик, тасуя колоду костяных карт. «Вода на соли дорога, — говорит он. — Но мне скучно, проводник, и я сыграю с тобой на неё»."),
        [
            A("Card_cards", T("Sit down to twenty-one", "Сесть играть в двадцать одно"),
              R("cards21", T("He deals two cards each, face up for you and face down for him.",
                             "Он сдаёт по две карты: тебе открыто, себе рубашкой вверх."),
                stats="56;1$57;211$57;211")),
            A("Card_give", T("Say Tarek sends his greetings", "Передать привет от Тарека"),
              R("suhail_well", T("\"My nephew! Still alive, the wretch.\" He unlocks the well and lets you fill two skins, then shuffles again, smiling.",
                                 "«Племянник! Жив ещё, негодник». Он отпирает колодец, даёт наполнить два бурдюка и снова тасует, улыбаясь."),
                stats="1;1*2$48;1*-6$64;501", name="suhail_greeted"),
              cond="15;{res:riders_traded}#15;{res:toll_paid}$16;{res:suhail_greeted}"),
            A("Card_road", T("Refuse and walk on thirsty", "Отказаться и идти дальше без воды"),
              R("salt_night", T("\"Suit yourself,\" he calls after you. \"The salt always wins in the end.\"",
                                  "«Как знаешь, — кричит он вслед. — Соль в конце концов всегда выигрывает»."),
                stats="1;1*-1"),
              cond="41;1*2"),
            # A caravan nearly dry is never sent on from the well: the road beyond it costs water.
            A("Card_road", T("Refuse and walk on thirsty", "Отказаться и идти дальше без воды"),
              R("salt_night", T("\"Wait!\" He hobbles after you with a full skin. \"Nobody dies of thirst at my well. Not even one too proud to play.\"",
                                  "«Постой! — Он ковыляет следом с полным бурдюком. — У моего колодца от жажды не умирают. Даже те, кому гордость не даёт сесть за карты»."),
                stats="1;1*1$48;1*-6"),
              cond="42;1*3", late=True),
        ])

    s.event("cards21", 8, 5, T(
        "Your last card: {0}. Your hand: {1}.$Suhail taps the table with a yellow fingernail and hums.",
        "Последняя карта: {0}. У тебя на руках: {1}.$Сухайль постукивает по столу жёлтым ногтем и что-то мурлычет."),
        [
            A("Card_cards", T("Draw another card", "Взять ещё карту"), R("cards21", stats="57;211"), cond="58"),
            A("Card_eye", T("Watch his hands, then draw", "Следить за его руками и взять карту"), R("cards21", stats="57;208"), cond="58$7;13"),
            A("Card_hand", T("Stand", "Хватит"), R("cards21_reveal", stats="57;0"), cond="58"),
            A("Card_sun", T("Over twenty-one. Drop your cards", "Перебор. Бросить карты"),
              R("salt_night", T("\"The salt wins,\" Suhail says kindly, and pours your last skin into his well.",
                                  "«Соль выигрывает», — ласково говорит Сухайль и выливает твой последний бурдюк в свой колодец."),
                stats="56;0$1;1*-1"),
              cond="59"),
        ])

    s.event("cards21_reveal", 8, 5, T(
        "You stand on {0}. Suhail turns his cards over one by one, humming: {1}.",
        "Ты останавливаешься на {0}. Сухайль, мурлыча, переворачивает свои карты одну за другой: {1}."),
        [
            A("Card_water", T("Claim the water", "Забрать выигрыш"),
              R("salt_night", T("He laughs until he coughs, unlocks the well and gives you the deck besides. \"Take it. I have another, and it cheats better.\"",
                                  "Он хохочет до кашля, отпирает колодец и в придачу отдаёт тебе колоду. «Бери. У меня есть другая, и она жульничает лучше»."),
                stats="56;0$1;1*3$48;1*-6$2;5$9;2$64;501$52;5001", name="suhail_beaten"),
              cond="58"),
            A("Card_sun", T("Pay what you owe", "Отдать проигрыш"),
              R("salt_night", T("\"The salt wins,\" he says, not unkindly, and takes a skin for his well.",
                                  "«Соль выигрывает», — говорит он без злобы и забирает бурдюк для своего колодца."),
                stats="56;0$1;1*-1"),
              cond="59"),
        ])

    s.event("salt_night", 7, 2, T(
        "The caravan camps by the well. In the night Mira shakes you awake: the youngest of the glassblowers is burning with fever and asking for water.",
        "Караван ночует у колодца. Ночью Мира будит тебя: младший из стеклодувов горит в лихорадке и просит воды."),
        [
            A("Card_water", T("Give him your own water", "Отдать ему свою воду"),
              R("ruins_choice", T("He drinks and sleeps. In the morning the glassblowers look at you differently.",
                                  "Он пьёт и засыпает. Утром стеклодувы смотрят на тебя иначе."),
                stats="1;1*-1$25;21"),
              cond="41;1*1"),
            A("Card_talk", T("Sit with him and tell him of Kesh", "Посидеть с ним и рассказать о Кеше"),
              R("ruins_choice", T("You tell him about green roofs until he falls asleep. By dawn the fever has broken on its own.",
                                  "Ты рассказываешь ему о зелёных крышах, пока он не засыпает. К рассвету жар спадает сам."))),
        ])

    s.event("ruins_choice", 7, 5, T(
        "From the salt two roads run to Kesh: the long one round the edge of the flat, and the short one through the buried glass city, where the sand moves wrong.",
        "С солончака в Кеш ведут две дороги: длинная — по краю равнины, и короткая — через погребённый стеклянный город, где песок ходит неправильно."),
        [
            A("Card_road", T("Take the long road round", "Идти длинной дорогой в обход"),
              R("long_road", T("Two more days under the sun. The glassblowers say nothing, which is worse than complaining.",
                               "Ещё два дня под солнцем. Стеклодувы молчат, а это хуже жалоб."))),
            A("Card_star", T("Cross the ruins by night", "Пересечь руины ночью"),
              R("ruins_night", T("You wait for dark. The compass needle finds its star and trembles toward the ruins.",
                                 "Вы ждёте темноты. Стрелка компаса находит свою звезду и дрожит в сторону руин."),
                stats="21;302"),
              cond="3;1"),
        ])

    s.event("long_road", 4, 2, T(
        "On the long road the sun takes its toll in water, one skin a day. Mira walks beside you with her veil over her mouth.$\"Are we still going to Kesh, guide?\"",
        "На длинной дороге солнце берёт пошлину водой — по бурдюку в день. Мира идёт рядом, закрыв рот покрывалом.$«Мы всё ещё идём в Кеш, проводник?»"),
        [
            A("Card_compass", T("\"Yes. Two days more.\"", "«Да. Ещё два дня»."),
              R(None, T("The walls of Kesh rise out of the haze on the second evening, pale as bone.",
                        "На второй вечер из марева поднимаются стены Кеша, бледные, как кость."),
                stats="1;1*-1$35;3$12;4$14")),
            A("Card_talk", T("Ask her what Kesh is to her", "Спросить, что для неё Кеш"),
              R("long_road", T("\"My mother was born there, before the rain stopped. She said the roofs were green.\"",
                               "«Там родилась моя мать, до того как кончились дожди. Она говорила, что крыши там были зелёные»."),
                stats="52;2002$25;21", name="mira_mother"),
              cond="16;{res:mira_mother}"),
        ])

    s.event("ruins_night", 9, 0, T(
        "Under the stars the buried city shines: towers of glass a hand high above the sand, streets you walk on the roofs of. Something moves deep under your feet.",
        "Под звёздами погребённый город светится: стеклянные башни на ладонь над песком, улицы, по крышам которых ты идёшь. Глубоко под ногами что-то шевелится."),
        [
            A("Card_bell", T("Let the rain-glass ring to calm them", "Дать стеклу дождя зазвенеть, чтобы их унять"),
              R("ruins_heart", T("The bell's note sinks into the sand. Everything below goes still, listening.",
                                 "Звук колокола уходит в песок. Всё внизу замирает и слушает."),
                stats="25;21")),
            A("Card_run", T("Hurry the caravan across", "Скорее провести караван"),
              R("ruins_heart", T("You half run. A glass spire cracks under a camel and the sound goes on and on below.",
                                 "Вы почти бежите. Под верблюдом трескается стеклянный шпиль, и звук долго катится вниз."),
                stats="1;1*-1")),
        ])

    s.event("ruins_heart", 9, 0, T(
        "In the middle of the ruins a dome of glass breaks the sand. Through it you see a great bell like yours, cracked from lip to crown.",
        "Посреди руин из песка выступает стеклянный купол. Сквозь него виден огромный колокол, как ваш, треснувший от края до маковки."),
        [
            A("Card_eye", T("Read the writing round its rim", "Прочесть надпись по его краю"),
              R("ruins_leave", T("\"Rung too long, the rain drowned us.\" Now you know why the city lies under sand that was once mud.",
                                 "«Звонили слишком долго — дождь утопил нас». Теперь ты знаешь, почему город лежит под песком, который когда-то был грязью."),
                stats="9;6", name="bell_read")),
            A("Card_road", T("Leave it be and go on", "Не трогать и идти дальше"),
              R("ruins_leave")),
        ])

    s.event("ruins_leave", 9, 0, T(
        "By dawn the ruins are behind you. Ahead, pale as bone on the haze, stand the walls of Kesh.",
        "К рассвету руины остаются позади. Впереди, бледные, как кость, в мареве стоят стены Кеша."),
        [
            A("Card_road", T("Lead the caravan to the gates", "Повести караван к воротам"),
              R(None, T("The glassblowers sing for the first time since Tamr, quietly, so as not to wake the sand.",
                        "Стеклодувы впервые после Тамра поют — тихо, чтобы не разбудить песок."),
                stats="35;3$12;4$14")),
        ])


def chapter_four(s):
    s.event("kesh_gate", 10, 6, T(
        "The gates of Kesh stand open, and nobody guards them. Amira, warden of the city, meets you herself, thin as a reed and as straight.$"
        "\"You have brought it,\" she says, and looks at the crate, not at you.",
        "Ворота Кеша открыты, и никто их не стережёт. Амира, хранительница города, встречает вас сама, тонкая и прямая, как тростник.$"
        "«Вы его привезли», — говорит она, глядя на ящик, а не на тебя."),
        [
            A("Card_bell", T("Show her the rain-glass", "Показать ей стекло дождя"),
              R("kesh_streets", T("Her hand hovers over the glass and does not touch it. \"Seven years,\" she says.",
                                  "Её рука зависает над стеклом и не касается его. «Семь лет», — говорит она."),
                stats="64;601$52;6002")),
            A("Card_eye", T("Ask to see the city's cistern", "Попросить показать городскую цистерну"),
              R("kesh_cistern", stats="64;601$52;6002")),
            A("Card_talk", T("Ask for water for the caravan", "Попросить воды для каравана"),
              R("kesh_streets", T("She gives you the last jar of the city's cistern without a word. The camels drink it in a moment.",
                                  "Она молча отдаёт тебе последний кувшин из городской цистерны. Верблюды выпивают его в мгновение."),
                stats="1;1*1$48;1*-6$64;601$52;6002")),
        ])

    s.event("kesh_cistern", 10, 6, T(
        "Amira leads you down into the cistern under the square. It is as big as a palace and dry as a bone; her lamp finds one green jar of water at the bottom of it.",
        "Амира ведёт тебя вниз, в цистерну под площадью. Она огромна, как дворец, и суха, как кость; свет лампы находит на самом дне один зелёный кувшин с водой."),
        [
            A("Card_give", T("Pour your skins into the jar", "Вылить свои бурдюки в кувшин"),
              R("kesh_streets", T("Amira watches the water go in and says nothing for a long time. Then, very quietly: \"Thank you, guide.\"",
                                  "Амира долго молча смотрит, как льётся вода. Потом совсем тихо говорит: «Спасибо, проводник»."),
                stats="1;1*-1$25;21"),
              cond="41;1*1"),
            A("Card_bell", T("Promise her the cistern will fill", "Пообещать ей, что цистерна наполнится"),
              R("kesh_streets", T("\"Promises are cheap in a dry city,\" she says, but she climbs the stairs faster than she came down.",
                                  "«В сухом городе обещания дёшевы», — говорит она, но наверх поднимается быстрее, чем спускалась."))),
        ])

    s.event("kesh_streets", 10, 2, T(
        "The streets of Kesh are dust. People come out of their doors to watch the camels pass, too thirsty to cheer.$Mira walks close to you. \"If what you read in the ruins is true...\"",
        "Улицы Кеша — сплошная пыль. Люди выходят из дверей поглядеть на верблюдов, слишком измученные жаждой, чтобы кричать.$Мира идёт рядом с тобой. «Если то, что написано в руинах, правда…»"),
        [
            A("Card_talk", T("Tell Amira about the drowned city", "Рассказать Амире об утонувшем городе"),
              R("tower_stair", T("Amira listens without blinking. \"Then we ring it once a year, not once a day. We are thirsty, not fools.\"",
                                 "Амира слушает не моргая. «Тогда будем звонить раз в год, а не каждый день. Мы хотим пить, но мы не глупцы»."),
                stats="52;6001$25;21", name="amira_warned"),
              cond="15;{res:bell_read}"),
            A("Card_tent", T("Rest the caravan and climb at dusk", "Дать каравану отдых и подняться в сумерках"),
              R("tower_stair", T("You sleep in a dry courtyard. At dusk Amira wakes you with a lamp.",
                                 "Ты спишь в сухом дворе. В сумерках Амира будит тебя с лампой."))),
        ], stats="29;1$61")

    s.event("tower_stair", 11, 6, T(
        "The wind-tower of Kesh rises over the roofs, its top open to every sky. Twelve glassblowers carry the crate up four hundred steps, and nobody speaks.",
        "Ветряная башня Кеша возвышается над крышами, её верх открыт всем небесам. Двенадцать стеклодувов несут ящик по четырёмстам ступеням, и все молчат."),
        [
            A("Card_rope", T("Hang the rain-glass in the wind", "Подвесить стекло дождя на ветру"),
              R("tower_top", T("The glass turns on its rope and begins to hum. Far to the west, a thread of cloud appears.",
                               "Стекло поворачивается на верёвке и начинает гудеть. Далеко на западе появляется нитка облака."))),
            A("Card_eye", T("Look out over the desert first", "Сначала посмотреть на пустыню"),
              R("tower_stair", T("From here you see the whole road: Tamr's palms, the dunes, the white salt, the glitter of the ruins. All of it was water once.",
                                 "Отсюда виден весь путь: пальмы Тамра, дюны, белая соль, блеск руин. Всё это когда-то было водой."),
                stats="6;11", name="tower_view"),
              cond="16;{res:tower_view}"),
        ])

    s.event("tower_top", 11, 6, T(
        "Clouds gather over Kesh for the first time in seven years. Amira holds the bell's rope and looks at you.$"
        "\"The glass is the city's now,\" she says. \"But the one who carried it may choose who rings it.\"",
        "Над Кешем впервые за семь лет собираются тучи. Амира держит верёвку колокола и смотрит на тебя.$"
        "«Теперь стекло принадлежит городу, — говорит она. — Но тот, кто его принёс, может выбрать, кто будет в него звонить»."),
        [
            A("Card_bell", T("Give the rope to Amira and stay in Kesh", "Отдать верёвку Амире и остаться в Кеше"), [
              R(None, T("The first drops strike the dust like coins. Below, the whole city runs out into the rain, and the caravan with it.",
                        "Первые капли бьют по пыли, как монеты. Внизу весь город выбегает под дождь, и караван вместе с ним."),
                stats="9;4$45;1", cond="22;2100", name="final_rain_trusted"),
              R(None, T("The first drops strike the dust like coins. Below, the whole city runs out into the rain.",
                        "Первые капли бьют по пыли, как монеты. Внизу весь город выбегает под дождь."),
                stats="45;1", cond="23;2100", name="final_rain")]),
            A("Card_compass", T("Ring it once yourself and go back to the sand", "Ударить в него самому один раз и вернуться в пески"),
              R(None, T("One note, long and clear. The rain answers it, and you walk down the four hundred steps and out of the west gate, where the compass points at its star.",
                        "Одна нота, долгая и чистая. Дождь отвечает ей, а ты спускаешься по четырёмстам ступеням и выходишь в западные ворота, туда, где стрелка компаса указывает на свою звезду."),
                stats="9;5$45;2", name="final_sand")),
        ])


def write(s):
    chapter_one(s)
    chapter_two(s)
    chapter_three(s)
    chapter_four(s)
