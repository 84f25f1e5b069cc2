"""Chapter two, "The Harrow Heights": Shepherd's Rest, the quarry, the observatory and the beacon.

Heroes: 5 Ansel (9 once he is at peace), 6 Bram, 7 Cinder, 8 Ysolde.
"""
from story.model import A, R

T = lambda en, ru, de: (en, ru, de)  # noqa: E731


def write(s):
    # ---------------------------------------------------------------- Shepherd's Rest (path 5)
    s.event("vista_heights", 12, 0, None, [
        A("Card_vista_heights", T("The heights: black crags, white water, and somewhere above them a storm that never ends.",
                                  "Горы: чёрные скалы, белая вода и где-то над ними бесконечная буря.",
                                  "Die Höhen: schwarze Felsen, weißes Wasser und irgendwo darüber ein Sturm, der nie endet."),
          R("inn_arrival", stats="10;4")),
    ], stats="44;1")

    s.event("inn_arrival", 7, 6, T(
        "Shepherd's Rest is a long stone house with a turf roof and a fire you can smell from the road. A big man with a crook opens the door before you knock.$"
        "\"The cliff stair fell behind you an hour ago,\" he says. \"Whoever you are, you are ours now. I am Bram.\"",
        "«Приют пастуха» — длинный каменный дом под дерновой крышей, и его огонь чувствуется ещё с дороги. Рослый мужчина с посохом открывает дверь прежде, чем ты постучишь.$"
        "«Скальная лестница обрушилась за тобой час назад, — говорит он. — Как тебя ни зови, ты среди своих. Я Брам».",
        "Die Hirtenrast ist ein langes Steinhaus mit Grasdach und einem Feuer, das man schon vom Weg aus riecht. Ein großer Mann mit Hirtenstab öffnet, bevor du klopfst.$"
        "„Die Klippentreppe ist vor einer Stunde hinter dir eingestürzt“, sagt er. „Wer du auch bist, jetzt gehörst du zu uns. Ich bin Bram.“"),
        [
            A("Card_fire", T("Warm the ember at his hearth", "Согреть уголёк у его очага", "Die Glut an seinem Herd wärmen"),
              R("inn_bram", T("The ember swells and brightens, red to gold.", "Уголёк разгорается и светлеет, из красного становясь золотым.",
                              "Die Glut schwillt an und wird heller, von Rot zu Gold."),
                stats="48;2*4$48;1*3$52;6001$66;2$61")),
            A("Card_coin", T("Pay for a bed and sleep", "Заплатить за постель и выспаться", "Für ein Bett zahlen und schlafen"),
              R("inn_bram", T("You sleep like a stone until the storm wakes you.", "Ты спишь без задних ног, пока тебя не будит буря.",
                              "Du schläfst wie ein Stein, bis der Sturm dich weckt."),
                stats="1;3*-2$32;201$48;1*5$48;2*3$52;6001$66;2$61"),
              cond="41;3*1"),
        ], stats="24;2$10;4", fx=[2])

    s.event("inn_bram", 7, 6, T(
        "Bram pours you something hot. \"Upstairs sits a lady in a silver mask. Came a week ago with a bundle that glows. She plays cards with anyone fool enough to sit down, and she never loses.\"",
        "Брам наливает тебе чего-то горячего. «Наверху сидит дама в серебряной маске. Пришла неделю назад со светящимся свёртком. Играет в карты с каждым, кто по глупости сядет напротив, и никогда не проигрывает».",
        "Bram schenkt dir etwas Heißes ein. „Oben sitzt eine Dame mit Silbermaske. Kam vor einer Woche mit einem Bündel, das leuchtet. Sie spielt Karten mit jedem, der dumm genug ist, sich zu setzen, und sie verliert nie.“"),
        [
            A("Card_cards", T("Ask how she plays", "Спросить, как она играет", "Fragen, wie sie spielt"),
              R("inn_ewe", T("\"Twenty-one. She draws until she matches you, and a tie is hers. Watch the others lose before you try.\"",
                             "«Двадцать одно. Она тянет, пока не сравняется с тобой, и ничья — её. Посмотри, как проигрывают другие, прежде чем пробовать».",
                             "„Einundzwanzig. Sie zieht, bis sie dich einholt, und ein Gleichstand gehört ihr. Sieh den anderen beim Verlieren zu, bevor du es versuchst.“"),
                stats="6;15$52;6002")),
            A("Card_road", T("Ask about the roads to the cape", "Спросить о дорогах к мысу", "Nach den Wegen zum Kap fragen"),
              R("inn_ewe", T("\"Two ways: through the quarry, where the echoes live, or past the star-woman's dome. Both are bad in a storm.\"",
                             "«Два пути: через каменоломню, где живёт эхо, или мимо купола звездочётши. В бурю оба плохи».",
                             "„Zwei Wege: durch den Steinbruch, wo die Echos wohnen, oder am Kuppelbau der Sternenfrau vorbei. Beide sind schlecht bei Sturm.“"),
                stats="52;6002")),
        ])

    s.event("inn_hub", 7, 0, T(
        "The common room is loud with shepherds waiting out the storm. Dice rattle, dogs steam by the fire, and the stair to the upper room creaks whenever somebody looks at it.",
        "В общем зале шумно: пастухи пережидают бурю. Стучат кости, у огня парят собаки, а лестница наверх скрипит всякий раз, когда на неё кто-нибудь смотрит.",
        "Die Gaststube ist laut von Hirten, die den Sturm abwarten. Würfel klappern, Hunde dampfen am Feuer, und die Treppe nach oben knarrt, sobald sie jemand ansieht."),
        [
            A("Card_cards", T("Go up to the masked lady", "Подняться к даме в маске", "Zur maskierten Dame hinaufgehen"),
              R("cinder_table"), cond="30;{ev:cinder_table}"),
            A("Card_cards", T("Watch the card players", "Понаблюдать за игроками", "Den Kartenspielern zusehen"),
              R("inn_hub", T("You learn how a hand is read, and how a face gives a card away. A traveller sits down beside you.",
                             "Ты учишься читать расклад и замечать, как лицо выдаёт карту. Рядом с тобой подсаживается путник.",
                             "Du lernst, wie man ein Blatt liest und wie ein Gesicht eine Karte verrät. Ein Reisender setzt sich neben dich."),
                stats="6;15$11;201"), cond="8;15$41;1*2"),
            A("Card_fire", T("Sleep by the fire", "Поспать у огня", "Am Feuer schlafen"),
              R("inn_hub", T("A dog curls up against your back. You wake stiff, warm and whole.", "Пёс сворачивается у тебя за спиной. Просыпаешься ты с затёкшей спиной, но в тепле и без единой царапины.",
                             "Ein Hund rollt sich an deinem Rücken zusammen. Du wachst steif auf, aber warm und heil."),
                stats="48;1*3$48;2*3"),
              cond="42;1*3"),
            A("Card_road", T("Go out into the storm", "Выйти в бурю", "Hinaus in den Sturm"),
              R(None, stats="12;6$12;7$14")),
        ], stats="12;6$12;7")

    s.event("cinder_table", 7, 7, T(
        "She sits alone at a table laid for two. Beside her elbow a velvet bundle glows like a banked fire.$\"One game of twenty-one,\" she says. \"Win, and the light is yours. Lose, and I take a little of yours.\"",
        "Она сидит одна за столом, накрытым на двоих. У её локтя светится бархатный свёрток, словно присыпанный золой огонь.$«Одна партия в двадцать одно, — говорит она. — Выиграешь — свет твой. Проиграешь — я возьму немного твоего».",
        "Sie sitzt allein an einem Tisch für zwei. Neben ihrem Ellbogen glüht ein Samtbündel wie ein abgedecktes Feuer.$„Eine Partie Einundzwanzig“, sagt sie. „Gewinnst du, gehört das Licht dir. Verlierst du, nehme ich ein wenig von deinem.“"),
        [
            A("Card_cards", T("Sit down and play", "Сесть и сыграть", "Sich setzen und spielen"),
              R("game21", T("She shuffles with one hand and deals you two cards face up.", "Она тасует одной рукой и сдаёт тебе две карты рубашкой вниз.",
                            "Sie mischt mit einer Hand und gibt dir zwei Karten offen."),
                stats="56;1$57;211$57;211$10;1"),
              cond="4;10"),
            A("Card_lens", T("Demand the stolen lens", "Потребовать украденную линзу", "Die gestohlene Linse zurückfordern"),
              R("inn_hub", T("Her laughter is like a match striking. \"Stolen? I won it from the storm, fair and square.\"",
                             "Её смех похож на чиркнувшую спичку. «Украденную? Я честно выиграла её у бури».",
                             "Ihr Lachen klingt wie ein angerissenes Streichholz. „Gestohlen? Ich habe sie dem Sturm ehrlich abgewonnen.“"),
                stats="1;4*-1", name="cinder_laughed"),
              cond="4;10$16;{res:cinder_laughed}"),
            A("Card_door", T("Leave her to her cards", "Оставить её с картами", "Sie ihren Karten überlassen"),
              R("inn_hub"), cond="4;10"),
        ])

    s.event("game21", 7, 7, T(
        "Your last card: {0}. Your hand: {1}.$Cinder's fingers drum on the table, waiting.",
        "Последняя карта: {0}. У тебя на руках: {1}.$Пальцы Синдер барабанят по столу в ожидании.",
        "Deine letzte Karte: {0}. Dein Blatt: {1}.$Cinders Finger trommeln auf den Tisch; sie wartet."),
        [
            A("Card_cards", T("Draw another card", "Взять ещё карту", "Noch eine Karte ziehen"),
              R("game21", stats="57;211"), cond="58"),
            A("Card_eye", T("Watch her hands, then draw", "Следить за её руками и взять карту", "Ihre Hände beobachten, dann ziehen"),
              R("game21", stats="57;208"), cond="58$7;15"),
            A("Card_give", T("Stand", "Хватит", "Halten"),
              R("game21_reveal", stats="57;0"), cond="58"),
            A("Card_cards", T("Over twenty-one. Throw in your cards", "Больше двадцати одного. Бросить карты", "Über einundzwanzig. Die Karten hinwerfen"),
              R("inn_hub", T("Cinder leans over and breathes on your lantern. A little of its light goes into her mask.",
                             "Синдер наклоняется и дует на твой фонарь. Немного его света уходит в её маску.",
                             "Cinder beugt sich vor und haucht auf deine Laterne. Ein wenig ihres Lichts geht in ihre Maske über."),
                stats="56;0$1;2*-1$10;6"),
              cond="59"),
        ])

    s.event("game21_reveal", 7, 7, T(
        "You stand on {0}. Cinder turns her cards over one by one, smiling: {1}.",
        "Ты останавливаешься на {0}. Синдер с улыбкой переворачивает свои карты одну за другой: {1}.",
        "Du hältst bei {0}. Cinder dreht lächelnd ihre Karten eine nach der anderen um: {1}."),
        [
            A("Card_lens", T("Claim the Beacon Lens", "Забрать линзу маяка", "Die Leuchtfeuerlinse einfordern"),
              R("inn_hub", T("She takes off the mask: a young woman with ash-grey eyes. \"Cinder,\" she says. \"Take it. It was getting heavy.\"",
                             "Она снимает маску: молодая женщина с пепельно-серыми глазами. «Синдер, — говорит она. — Забирай. Она становилась тяжёлой».",
                             "Sie nimmt die Maske ab: eine junge Frau mit aschgrauen Augen. „Cinder“, sagt sie. „Nimm sie. Sie wurde mir schwer.“"),
                stats="56;0$2;10$9;4$64;701$52;7002$10;8", name="cinder_beaten"),
              cond="58"),
            A("Card_coin", T("Pay the forfeit", "Заплатить проигрыш", "Den Einsatz zahlen"),
              R("inn_hub", T("She breathes on your lantern and the ember dims. \"Come back when you can count,\" she says.",
                             "Она дует на твой фонарь, и уголёк тускнеет. «Возвращайся, когда научишься считать», — говорит она.",
                             "Sie haucht auf deine Laterne, und die Glut wird matt. „Komm wieder, wenn du zählen kannst“, sagt sie."),
                stats="56;0$1;2*-1$10;6"),
              cond="59"),
        ])

    s.event("inn_ewe", 7, 6, T(
        "Before you leave, Bram catches your sleeve. \"My best ewe ran off toward the quarry when the stair fell. If you see her, bring her home, and Shepherd's Rest will remember you.\"",
        "Перед уходом Брам ловит тебя за рукав. «Моя лучшая овца убежала к каменоломне, когда рухнула лестница. Увидишь её — приведи домой, и «Приют пастуха» тебя не забудет».",
        "Bevor du gehst, hält Bram dich am Ärmel fest. „Mein bestes Mutterschaf ist zum Steinbruch gelaufen, als die Treppe einstürzte. Siehst du es, bring es heim, und die Hirtenrast wird es dir nicht vergessen.“"),
        [
            A("Card_give", T("Promise to look for her", "Пообещать поискать её", "Versprechen, nach ihm zu suchen"),
              R("inn_fireside", T("\"A white ewe with a black ear. She answers to Pebble.\"", "«Белая овца с чёрным ухом. Откликается на Камушек».",
                             "„Ein weißes Schaf mit einem schwarzen Ohr. Es hört auf Kiesel.“"),
                name="ewe_promised")),
            A("Card_road", T("Say you have no time", "Сказать, что нет времени", "Sagen, dass du keine Zeit hast"),
              R("inn_fireside", T("He nods slowly. Nobody has time in a storm.", "Он медленно кивает. В бурю ни у кого нет времени.",
                             "Er nickt langsam. Im Sturm hat niemand Zeit."))),
        ], cond="")

    # ---------------------------------------------------------------- The quarry of echoes (path 6)
    s.event("quarry_edge", 8, 0, T(
        "The quarry is a bowl of white stone brimming with fog. Voices rise out of it, repeating your footsteps a moment after you take them.",
        "Каменоломня — чаша белого камня, до краёв полная тумана. Из неё поднимаются голоса и повторяют твои шаги мгновение спустя.",
        "Der Steinbruch ist eine Schale aus weißem Stein, randvoll mit Nebel. Stimmen steigen daraus auf und wiederholen deine Schritte einen Augenblick später."),
        [
            A("Card_rope", T("Climb down the terraces", "Спуститься по уступам", "Die Terrassen hinabklettern"),
              R("quarry_floor", T("Handhold by handhold, the way the mill taught you.", "Зацеп за зацепом, как научила мельница.",
                                  "Griff um Griff, wie es dich die Mühle gelehrt hat.")),
              cond="7;14"),
            A("Card_hand", T("Slide down the old chains", "Соскользнуть по старым цепям", "An den alten Ketten hinabrutschen"),
              R("quarry_floor", T("The chains tear your palms, and you land hard.", "Цепи сдирают кожу с ладоней, и ты тяжело приземляешься.",
                                  "Die Ketten reißen dir die Handflächen auf, und du landest hart."),
                stats="1;1*-1"),
              cond="8;14"),
            A("Card_road", T("Turn back", "Повернуть назад", "Umkehren"), R(None, stats="14")),
        ], fx=[1])

    s.event("quarry_floor", 8, 0, T(
        "Among the broken blocks lies a horn of white bone, and beside it a white ewe with one black ear, bleating at the fog.",
        "Среди расколотых глыб лежит рог из белой кости, а рядом — белая овца с одним чёрным ухом, блеющая на туман.",
        "Zwischen den zerbrochenen Blöcken liegt ein Horn aus weißem Knochen, und daneben ein weißes Schaf mit einem schwarzen Ohr, das den Nebel anblökt."),
        [
            A("Card_horn", T("Take the bone horn", "Взять костяной рог", "Das Knochenhorn nehmen"),
              R("quarry_mason", T("It is carved with waves. Quarrymen used it to call each other home through the fog.",
                                    "На нём вырезаны волны. Каменотёсы звали им друг друга домой сквозь туман.",
                                    "Es ist mit Wellen beschnitzt. Steinbrecher riefen sich damit durch den Nebel nach Hause."),
                stats="2;9")),
            A("Card_road", T("Lead the ewe up the ramp", "Вывести овцу по склону", "Das Schaf die Rampe hinaufführen"),
              R("quarry_mason", T("Pebble follows you gladly. Somewhere up top, a dog barks in answer.", "Камушек охотно идёт за тобой. Где-то наверху в ответ лает собака.",
                                    "Kiesel folgt dir bereitwillig. Irgendwo oben bellt ein Hund zur Antwort."),
                stats="25;23$1;4*2$52;6003$2;9"),
              cond="15;{res:ewe_promised}"),
        ], stats="25;21", fx=[1])

    s.event("quarry_drowned", 8, 5, T(
        "The fog thickens into figures. The Drowned have gathered in the deep of the quarry, dripping, silent, turning their faces to your ember. One of them steps forward.",
        "Туман сгущается в фигуры. Утопленники собрались в глубине каменоломни — мокрые, безмолвные, они обращают лица к твоему угольку. Один из них выходит вперёд.",
        "Der Nebel verdichtet sich zu Gestalten. Die Ertrunkenen haben sich in der Tiefe des Steinbruchs versammelt, triefend, stumm, die Gesichter deiner Glut zugewandt. Einer tritt vor."),
        [
            A("Card_horn", T("Blow the bone horn", "Протрубить в костяной рог", "Ins Knochenhorn blasen"),
              R("quarry_exit", T("The note rolls around the quarry like a wave, and the Drowned sway back from it.",
                                 "Звук катится по каменоломне, как волна, и утопленники отшатываются.",
                                 "Der Ton rollt wie eine Welle durch den Steinbruch, und die Ertrunkenen weichen zurück."),
                stats="1;4*1$10;3"),
              cond="3;9"),
            A("Card_fight", T("Cut your way through", "Прорубиться сквозь них", "Dir den Weg freikämpfen"),
              R("quarry_exit", T("They close in from every side.", "Они подступают со всех сторон.", "Sie rücken von allen Seiten heran."),
                stats="21;303$10;6")),
            A("Card_book", T("Speak to them in the Old Tongue", "Заговорить с ними на Старом языке", "In der Alten Zunge zu ihnen sprechen"),
              R("quarry_exit", T("\"Soon,\" you tell them. \"The light is coming.\" They part for you like reeds.",
                                 "«Скоро, — говоришь ты им. — Свет идёт». Они расступаются перед тобой, как тростник.",
                                 "„Bald“, sagst du ihnen. „Das Licht kommt.“ Sie teilen sich vor dir wie Schilf."),
                stats="25;24$52;5004"),
              cond="7;13#22;2402"),  # the Old Tongue, or enough of the whispers heard to echo them
        ], fx=[1])

    s.event("quarry_exit", 8, 0, T(
        "At the far rim a goat path leads up toward the cape. You stop to catch your breath, and the fog comes out of your mouth with it.",
        "На дальнем краю козья тропа ведёт вверх к мысу. Ты останавливаешься перевести дух, и туман выходит у тебя изо рта вместе с дыханием.",
        "Am anderen Rand führt ein Ziegenpfad zum Kap hinauf. Du bleibst stehen, um Atem zu holen, und der Nebel kommt mit ihm aus deinem Mund."),
        [
            A("Card_road", T("Climb out of the quarry", "Выбраться из каменоломни", "Aus dem Steinbruch klettern"),
              R(None, stats="12;8$14"), cond="23;2103"),
            A("Card_fog", T("Cough until it passes", "Кашлять, пока не пройдёт", "Husten, bis es vorbeigeht"),
              R(None, T("It does not pass. The fog has settled in your chest, and your eyes no longer see through it as they did.",
                        "Не проходит. Туман осел у тебя в груди, и глаза больше не видят сквозь него, как прежде.",
                        "Es geht nicht vorbei. Der Nebel hat sich in deiner Brust festgesetzt, und deine Augen sehen nicht mehr hindurch wie zuvor."),
                stats="48;1*-3$13;11$12;8$14"),
              cond="22;2103"),
        ], fx=[1])

    # ---------------------------------------------------------------- The observatory (path 7)
    s.event("obs_stairs", 9, 8, T(
        "A copper dome crowns the highest crag. Inside, a woman in a fur coat stands at a brass telescope that points not at the stars but at the storm.",
        "Медный купол венчает самую высокую скалу. Внутри женщина в меховом пальто стоит у латунного телескопа, направленного не на звёзды, а на бурю.",
        "Eine Kupferkuppel krönt den höchsten Felsen. Drinnen steht eine Frau im Pelzmantel an einem Messingfernrohr, das nicht auf die Sterne zeigt, sondern auf den Sturm."),
        [
            A("Card_sky", T("Ask to look through the telescope", "Попросить посмотреть в телескоп", "Bitten, durch das Fernrohr zu sehen"),
              R("obs_dome", T("Through the lens the storm is a wheel of cloud, turning slowly around a single clear eye.",
                               "В окуляре буря — колесо облаков, медленно вращающееся вокруг единственного ясного глаза.",
                               "Durch die Linse ist der Sturm ein Wolkenrad, das sich langsam um ein einziges klares Auge dreht."),
                stats="9;7")),
            A("Card_talk", T("Ask who she is", "Спросить, кто она", "Fragen, wer sie ist"),
              R("obs_dome", T("\"Ysolde. I count storms the way shepherds count sheep.\"", "«Изольда. Я считаю бури, как пастухи считают овец».",
                               "„Ysolde. Ich zähle Stürme, wie Hirten Schafe zählen.“"),
                stats="64;801$52;8001")),
        ], stats="10;4")

    s.event("obs_chart", 9, 8, T(
        "She unrolls a chart covered in spirals. \"At the third hour past midnight the eye of the storm will pass over the cape. Only then can a flame live on that tower.\"",
        "Она разворачивает карту, покрытую спиралями. «В третьем часу после полуночи глаз бури пройдёт над мысом. Только тогда на той башне сможет жить пламя».",
        "Sie rollt eine Karte voller Spiralen aus. „In der dritten Stunde nach Mitternacht zieht das Auge des Sturms über das Kap. Nur dann kann auf jenem Turm eine Flamme leben.“"),
        [
            A("Card_star", T("Take the star chart", "Взять звёздную карту", "Die Sternkarte nehmen"),
              R("obs_sky", T("\"Bring it back when the beacon burns,\" she says. \"I will want to chart the new light.\"",
                             "«Вернёшь, когда маяк загорится, — говорит она. — Я захочу нанести на карту новый свет».",
                             "„Bring sie zurück, wenn das Feuer brennt“, sagt sie. „Ich will das neue Licht kartieren.“"),
                stats="2;8$52;8002")),
            A("Card_eye", T("Learn to read the fog as she reads the sky", "Научиться читать туман, как она читает небо",
                            "Lernen, den Nebel zu lesen wie sie den Himmel"),
              R("obs_sky", T("She shows you how the fog thins where the wind will come. Your eyes will not forget it.",
                             "Она показывает, как редеет туман там, где подует ветер. Твои глаза этого не забудут.",
                             "Sie zeigt dir, wie der Nebel dünner wird, wo der Wind kommen wird. Deine Augen werden es nicht vergessen."),
                stats="6;11$52;8002")),
        ])

    s.event("obs_sky", 9, 0, None, [
        A("Card_vista_stars", T("For one moment the clouds open: a river of stars pours over the black cape.",
                        "На миг тучи расходятся: река звёзд льётся над чёрным мысом.",
                        "Einen Augenblick öffnen sich die Wolken: ein Strom von Sternen ergießt sich über das schwarze Kap."),
          R("obs_leave", stats="12;8")),
    ])

    s.event("obs_leave", 9, 8, T(
        "\"Go,\" Ysolde says, and puts another log in her iron stove. \"But if that ember of yours is weak, let it drink first.\"",
        "«Иди, — говорит Изольда и подбрасывает полено в железную печку. — Но если твой уголёк слаб, дай ему сперва напиться».",
        "„Geh“, sagt Ysolde und legt ein Scheit in ihren Eisenofen. „Aber wenn deine Glut schwach ist, lass sie zuerst trinken.“"),
        [
            A("Card_flame", T("Feed the ember at her stove", "Подкормить уголёк у её печки", "Die Glut an ihrem Ofen nähren"),
              R(None, T("The ember drinks the stove's heat until it glows like a second sun in the dome.",
                        "Уголёк пьёт жар печки, пока не засияет под куполом, как второе солнце.",
                        "Die Glut trinkt die Hitze des Ofens, bis sie in der Kuppel wie eine zweite Sonne glüht."),
                stats="1;2*2$10;7$14"),
              cond="42;2*3"),
            A("Card_road", T("Set out for the cape", "Отправиться к мысу", "Zum Kap aufbrechen"), R(None, stats="14")),
        ])

    # ---------------------------------------------------------------- Cape Harrow (path 8)
    s.event("cape_stair", 10, 0, T(
        "The beacon stair is a thousand steps cut into the cliff, and the storm tears at every one of them. The tower above is dark.",
        "Лестница к маяку — тысяча ступеней, вырубленных в скале, и буря рвёт каждую из них. Башня наверху темна.",
        "Die Leuchtturmtreppe besteht aus tausend in die Klippe gehauenen Stufen, und der Sturm zerrt an jeder einzelnen. Der Turm darüber ist dunkel."),
        [
            A("Card_star", T("Wait for the eye of the storm", "Дождаться глаза бури", "Auf das Auge des Sturms warten"),
              R("cape_shelter", T("You wait, counting, as Ysolde taught you. At the third hour the wind drops all at once.",
                               "Ты ждёшь и считаешь, как учила Изольда. В третьем часу ветер разом стихает.",
                               "Du wartest und zählst, wie Ysolde es dich lehrte. In der dritten Stunde legt sich der Wind mit einem Schlag."),
                stats="20;3"),
              cond="3;8#7;11"),
            A("Card_run", T("Climb now, against the wind", "Лезть сейчас, против ветра", "Jetzt klettern, gegen den Wind"),
              R("cape_shelter", T("The wind beats you against the rock again and again. The ember hisses in the rain.",
                               "Ветер снова и снова бьёт тебя о скалу. Уголёк шипит под дождём.",
                               "Der Wind schlägt dich wieder und wieder gegen den Fels. Die Glut zischt im Regen."),
                stats="1;1*-2$1;2*-1$9;6")),
        ], stats="54$55;4$10;4", fx=[2], anim=2)

    s.event("cape_door", 10, 5, T(
        "At the top of the stair the Drowned stand between you and the tower door, hundreds of them, silent now, every face turned to your ember.",
        "Наверху лестницы между тобой и дверью башни стоят утопленники — сотни их, теперь безмолвных, и каждое лицо обращено к твоему угольку.",
        "Oben an der Treppe stehen die Ertrunkenen zwischen dir und der Turmtür, Hunderte, jetzt stumm, jedes Gesicht deiner Glut zugewandt."),
        [
            A("Card_book", T("Speak to them in the Old Tongue", "Заговорить с ними на Старом языке", "In der Alten Zunge zu ihnen sprechen"),
              R("vista_storm", T("They listen. Then, one by one, they step aside and kneel.", "Они слушают. Потом, один за другим, отступают и опускаются на колени.",
                                 "Sie hören zu. Dann treten sie einer nach dem anderen beiseite und knien nieder."),
                stats="25;24"),
              cond="7;13"),
            A("Card_horn", T("Blow the bone horn", "Протрубить в костяной рог", "Ins Knochenhorn blasen"),
              R("vista_storm", T("The horn cracks on its last note, but the Drowned fall back from the door.",
                                 "Рог трескается на последней ноте, но утопленники отступают от двери.",
                                 "Das Horn springt beim letzten Ton, doch die Ertrunkenen weichen von der Tür zurück."),
                stats="5;9$10;3"),
              cond="3;9"),
            A("Card_fight", T("Push through the cold", "Пробиться сквозь холод", "Dich durch die Kälte drängen"),
              R("vista_storm", T("Their touch is colder than the sea in winter. You reach the door, but not all of you does.",
                                 "Их прикосновения холоднее зимнего моря. Ты добираешься до двери, но не весь.",
                                 "Ihre Berührung ist kälter als das Meer im Winter. Du erreichst die Tür, aber nicht ganz."),
                stats="1;1*-2$1;2*-1$25;21")),
        ], fx=[1])

    s.event("vista_storm", 10, 0, None, [
        A("Card_vista_storm", T("The tower door swings open on a stair of iron, and the wind howls up it like a chimney.",
                                "Дверь башни распахивается на железную лестницу, и ветер воет в ней, как в трубе.",
                                "Die Turmtür schwingt auf eine eiserne Treppe auf, und der Wind heult sie hinauf wie durch einen Kamin."),
          R("cape_ansel")),
    ])

    s.event("cape_top", 10, 0, T(
        "The lamp room. The great iron basket is cold and full of old ash; the brass ring where the lens should sit stands empty, waiting.",
        "Фонарная комната. Огромная железная корзина холодна и полна старой золы; латунное кольцо, где должна стоять линза, пусто и ждёт.",
        "Der Lampenraum. Der große Eisenkorb ist kalt und voll alter Asche; der Messingring, in dem die Linse sitzen sollte, steht leer und wartet."),
        [
            A("Card_lantern", T("Step up to the great lamp", "Подойти к большой лампе", "An die große Lampe treten"),
              R("final_choice", T("Far below, Saltgrave is a handful of sparks. Everything you have carried comes down to this.",
                                  "Далеко внизу Солтгрейв — горсть искр. Всё, что ты нёс, сводится к этому мгновению.",
                                  "Tief unten ist Saltgrave eine Handvoll Funken. Alles, was du getragen hast, läuft auf diesen Augenblick hinaus."),
                stats="29;0$9;6$35;2$47;{ev:final_choice*1000+8}")),
        ])

    s.event("final_choice", 13, 0, T(
        "The eye of the storm stands over the cape. In your lantern the ember beats like a heart. On the stair below, the Drowned wait to see what the beacon will be.",
        "Глаз бури стоит над мысом. В твоём фонаре уголёк бьётся, как сердце. На лестнице внизу утопленники ждут, чем станет маяк.",
        "Das Auge des Sturms steht über dem Kap. In deiner Laterne schlägt die Glut wie ein Herz. Auf der Treppe darunter warten die Ertrunkenen darauf, was aus dem Leuchtfeuer wird."),
        [
            A("Card_lens", T("Set the lens and give it the ember", "Вставить линзу и отдать ей уголёк", "Die Linse einsetzen und ihr die Glut geben"),
              R(None, T("The lens catches the ember and throws it a hundred miles. The fog burns away like paper.",
                        "Линза ловит уголёк и бросает его свет на сотню миль. Туман сгорает, как бумага.",
                        "Die Linse fängt die Glut und wirft sie hundert Meilen weit. Der Nebel verbrennt wie Papier."),
                stats="9;8$33;2$10;7$45;1", name="final_lens"),
              cond="3;10"),
            A("Card_flame", T("Feed the lamp with your own warmth", "Отдать лампе собственное тепло", "Die Lampe mit deiner eigenen Wärme nähren"),
              R(None, T("You hold your hands into the basket and the ember climbs into them, and through them, into the iron.",
                        "Ты протягиваешь руки в корзину, и уголёк поднимается в них и сквозь них — в железо.",
                        "Du hältst die Hände in den Korb, und die Glut steigt in sie hinein und durch sie hindurch ins Eisen."),
                stats="33;2$10;7$45;2", name="final_warmth"),
              cond="4;10"),
            A("Card_sea", T("Call the Drowned home in the Old Tongue", "Позвать утопленников домой на Старом языке", "Die Ertrunkenen in der Alten Zunge heimrufen"),
              R(None, T("You speak the word for home. Down on the stair, the Drowned turn toward the sea.",
                        "Ты произносишь слово «дом». Внизу на лестнице утопленники поворачиваются к морю.",
                        "Du sprichst das Wort für Heimat. Unten auf der Treppe wenden sich die Ertrunkenen dem Meer zu."),
                stats="9;8$10;6$45;3", name="final_home"),
              cond="7;13"),
        ], stats="54$55;4")

    # The ember's warning: opcode 50 sends the story here whenever the ember drops to exactly one.
    s.event("gutter", 0, 0, T(
        "The ember shrinks to a red point no bigger than a seed. If it goes out, the cold will have you before dawn.",
        "Уголёк сжимается в красную точку не больше семечка. Если он погаснет, холод заберёт тебя до рассвета.",
        "Die Glut schrumpft zu einem roten Punkt, nicht größer als ein Samenkorn. Erlischt sie, holt dich die Kälte vor dem Morgengrauen."),
        [
            A("Card_flame", T("Shield it with your body", "Закрыть его своим телом", "Sie mit deinem Körper schützen"),
              R(None, T("You curl around the lantern until the ember steadies. You are colder for it.",
                        "Ты сворачиваешься вокруг фонаря, пока уголёк не успокоится. Тебе от этого холоднее.",
                        "Du rollst dich um die Laterne, bis die Glut sich beruhigt. Dir ist dafür kälter."),
                stats="1;1*-1$1;2*2$14")),
            A("Card_coin", T("Trade a coin for lamp oil", "Обменять монету на лампадное масло", "Eine Münze gegen Lampenöl tauschen"),
              R(None, T("A passing tinker fills the lantern's cup. The ember drinks and brightens.",
                        "Проходящий лудильщик доливает масла в фонарь. Уголёк пьёт и разгорается.",
                        "Ein vorbeiziehender Kesselflicker füllt die Schale der Laterne. Die Glut trinkt und wird heller."),
                stats="1;3*-1$1;2*3$14"),
              cond="41;3*0"),
        ], fx=[3])
