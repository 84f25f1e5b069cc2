"""Chapter one, "The Saltmarsh": Saltgrave, the widow's mill, the ferry and the drowned chapel.

Characteristics: 1 health, 2 the ember in the lantern, 3 coins, 4 renown.
Heroes: 1 Orrin, 2 Hesk, 3 Abeline, 4 Tamsin, 5 the drowned voice (Ansel), 9 Ansel at peace.
"""
from story.model import A, R

T = lambda en, ru, de: (en, ru, de)  # noqa: E731


def write(s):
    # ---------------------------------------------------------------- Saltgrave (path 1)
    s.event("orrin_bed", 2, 1, T(
        "The lamplighter's house smells of soot and brine. Old Orrin lies under three blankets and still shivers.$"
        "\"The beacon on Cape Harrow went dark at midnight,\" he whispers. \"Without it the Grey Tide will walk into Saltgrave.\"",
        "В доме фонарщика пахнет сажей и рассолом. Старый Оррин лежит под тремя одеялами и всё равно дрожит.$"
        "«Маяк на мысе Харроу погас в полночь, — шепчет он. — Без него Серый Прилив войдёт в Солтгрейв».",
        "Im Haus des Laternenmeisters riecht es nach Ruß und Salzlake. Der alte Orrin liegt unter drei Decken und zittert trotzdem.$"
        "„Das Leuchtfeuer auf Kap Harrow ist um Mitternacht erloschen“, flüstert er. „Ohne das Feuer wird die Graue Flut nach Saltgrave kommen.“"),
        [
            A("Card_eye", T("Ask what happened at the cape", "Спросить, что случилось на мысе", "Fragen, was am Kap geschah"),
              R("orrin_bed", T("\"Someone climbed the tower before the fire died. I saw a light leave it, going inland, like a stolen star.\"",
                               "«Кто-то поднялся на башню перед тем, как огонь угас. Я видел, как свет ушёл от маяка вглубь суши, словно украденная звезда».",
                               "„Jemand stieg auf den Turm, bevor das Feuer erlosch. Ich sah ein Licht landeinwärts ziehen, wie einen gestohlenen Stern.“"),
                stats="52;1002", name="orrin_told"),
              cond="16;{res:orrin_told}", name="ask_cape"),
            A("Card_lantern", T("Take his brass lantern", "Взять его медный фонарь", "Seine Messinglaterne nehmen"),
              R("orrin_tools", T("Inside the lantern glows the last ember of the town lamps. It is warm as a living hand.",
                                 "В фонаре тлеет последний уголёк городских фонарей. Он тёплый, как живая ладонь.",
                                 "In der Laterne glimmt die letzte Glut der Stadtlaternen. Sie ist warm wie eine lebende Hand."),
                stats="2;1$37;2$9;1$52;1001$66;1")),
        ], stats="33;3$49;10103$49;20103", fx=[3], anim=3)  # the fog wall over the sluice, and chapter one's death texts

    s.event("orrin_tools", 2, 1, T(
        "\"Take what you need from the bench,\" Orrin says. \"The marsh does not forgive empty hands.\"",
        "«Возьми с верстака, что нужно, — говорит Оррин. — Болото не прощает пустых рук».",
        "„Nimm von der Werkbank, was du brauchst“, sagt Orrin. „Der Sumpf verzeiht keine leeren Hände.“"),
        [
            A("Card_knife", T("The salt knife", "Соляной нож", "Das Salzmesser"),
              R("orrin_window", T("A short blade, blessed with salt. The Drowned do not like its edge.",
                                "Короткий клинок, освящённый солью. Утопленники не любят его лезвия.",
                                "Eine kurze Klinge, mit Salz geweiht. Die Ertrunkenen mögen ihre Schneide nicht."),
                stats="2;3")),
            A("Card_coin", T("His purse of copper", "Его кошель с медью", "Seinen Kupferbeutel"),
              R("orrin_window", T("Four copper tides, worn smooth by a lifetime of small kindnesses.",
                                "Четыре медных «прилива», стёртые за жизнь мелких добрых дел.",
                                "Vier kupferne Gezeitenmünzen, glattgerieben von einem Leben kleiner Gefälligkeiten."),
                stats="1;3*1")),
        ], fx=[3], anim=3)

    s.event("orrin_last", 2, 1, T(
        "Orrin grips your wrist. \"Relight the beacon, child. And if you meet my old friend Hesk at the ferry, tell him I kept my word.\"",
        "Оррин сжимает твоё запястье. «Зажги маяк, дитя. А если встретишь у парома моего старого друга Хеска, скажи, что я сдержал слово».",
        "Orrin packt dein Handgelenk. „Entzünde das Feuer, Kind. Und triffst du meinen alten Freund Hesk an der Fähre, sag ihm, ich habe mein Wort gehalten.“"),
        [
            A("Card_give", T("Promise to return", "Пообещать вернуться", "Versprechen zurückzukehren"),
              R("vista_dark_beacon", T("He smiles and closes his eyes. You will not see him again.",
                                       "Он улыбается и закрывает глаза. Больше ты его не увидишь.",
                                       "Er lächelt und schließt die Augen. Du wirst ihn nicht wiedersehen."),
                stats="25;23$1;4*1$64;201", name="orrin_promise")),
            A("Card_door", T("Leave without a word", "Уйти молча", "Wortlos gehen"),
              R("vista_dark_beacon", T("The door closes softly behind you. Promises are heavy on the marsh.",
                                       "Дверь тихо закрывается за тобой. Обещания на болоте тяжелы.",
                                       "Die Tür schließt sich leise hinter dir. Versprechen wiegen schwer im Sumpf."))),
        ], fx=[3], anim=3)

    s.event("vista_dark_beacon", 1, 0, None, [
        A("Card_vista_beacon", T("Far across the marsh, the cape stands black against the sky.",
                                 "Далеко за болотом мыс чернеет на фоне неба.",
                                 "Weit hinter dem Sumpf steht das Kap schwarz vor dem Himmel."),
          R("town_square", stats="10;3")),
    ])

    s.event("town_square", 1, 0, T(
        "The square of Saltgrave is full of frightened people holding candles. Someone shouts that the fog is already at the harbour wall.",
        "Площадь Солтгрейва полна испуганных людей со свечами. Кто-то кричит, что туман уже у портовой стены.",
        "Der Platz von Saltgrave ist voller verängstigter Menschen mit Kerzen. Jemand ruft, der Nebel sei schon an der Hafenmauer."),
        [
            A("Card_lantern", T("Raise the lantern and calm them", "Поднять фонарь и успокоить их", "Die Laterne heben und sie beruhigen"),
              R("harbour_watch", T("\"The lamplighter's apprentice!\" The crowd falls quiet. Hope is a small fire, but it spreads.",
                                  "«Ученик фонарщика!» Толпа затихает. Надежда — маленький огонь, но он разгорается.",
                                  "„Der Lehrling des Laternenmeisters!“ Die Menge wird still. Hoffnung ist ein kleines Feuer, aber es breitet sich aus."),
                stats="25;23$1;4*1"),
              cond="41;4*0", name="calm_crowd"),
            A("Card_coin", T("Walk through the market", "Пройти через рынок", "Über den Markt gehen"),
              R("harbour_watch", T("Stalls are closing in a hurry. Someone tugs at your sleeve.",
                                  "Лавки спешно закрываются. Кто-то тянет тебя за рукав.",
                                  "Die Stände schließen in Eile. Jemand zupft an deinem Ärmel."),
                stats="11;201")),
            A("Card_run", T("Slip away unseen", "Ускользнуть, не привлекая внимания", "Ungesehen davonschleichen"),
              R("harbour_watch", T("Nobody notices one more shadow leaving the square.",
                                  "Никто не замечает ещё одну тень, покидающую площадь.",
                                  "Niemand bemerkt einen Schatten mehr, der den Platz verlässt."),
                stats="25;21"),
              cond="51;{ans:calm_crowd}"),
        ], stats="29;1$61", fx=[1], anim=4)  # a checkpoint, saved with the answer taken here

    s.event("harbour_gate", 1, 0, T(
        "At the harbour gate the chain is already down. Beyond it the boardwalks vanish into a white that moves like breathing.",
        "У портовых ворот цепь уже опущена. За ними дощатые мостки исчезают в белизне, которая движется, будто дышит.",
        "Am Hafentor ist die Kette schon gesenkt. Dahinter verschwinden die Bohlenwege in einem Weiß, das sich bewegt wie Atem."),
        [
            A("Card_road", T("Step out onto the marsh", "Шагнуть на болото", "Hinaus in den Sumpf treten"),
              R(None, stats="12;2$12;4$61$14")),
            A("Card_candle", T("Light a candle for Orrin first", "Сначала зажечь свечу за Оррина", "Zuerst eine Kerze für Orrin anzünden"),
              R("harbour_gate", T("The little flame leans toward the cape, as if it knows the way.",
                                  "Маленький огонёк клонится к мысу, будто знает дорогу.",
                                  "Die kleine Flamme neigt sich zum Kap, als kenne sie den Weg."),
                stats="1;2*1$10;3", name="candle_lit"),
              cond="16;{res:candle_lit}"),
            # The first place a careless hero can die: the square before it is a checkpoint, so
            # the restart is a few steps back, not the start of the game.
            A("Card_boat", T("Take the short way along the drowned pier", "Срезать путь по затопленному пирсу",
                             "Den kurzen Weg über den versunkenen Steg nehmen"),
              R("harbour_gate", T("The rotten boards give way under you. The Grey Tide closes over your head, cold as a grave.",
                                  "Гнилые доски проваливаются под тобой. Серый Прилив смыкается над головой, холодный, как могила.",
                                  "Die morschen Bohlen geben unter dir nach. Die Graue Flut schließt sich über deinem Kopf, kalt wie ein Grab."),
                stats="1;1*-9")),
        ], fx=[1], anim=4)

    # ---------------------------------------------------------------- The widow's mill (path 4)
    s.event("mill_gate", 4, 4, T(
        "The widow's mill turns slowly in the fog, grinding salt instead of grain. One sail hangs torn, slapping against the frame.",
        "Мельница вдовы медленно вращается в тумане, перемалывая соль вместо зерна. Одно крыло порвано и хлопает о раму.",
        "Die Mühle der Witwe dreht sich langsam im Nebel und mahlt Salz statt Korn. Ein Flügel hängt zerrissen und schlägt gegen das Gerüst."),
        [
            A("Card_rope", T("Offer to mend the sail", "Предложить починить крыло", "Anbieten, den Flügel zu flicken"),
              R("mill_climb", T("Tamsin looks you up and down. \"The frame is rotten. Go carefully.\"",
                                "Тамсин оглядывает тебя с головы до ног. «Рама гнилая. Осторожнее».",
                                "Tamsin mustert dich von oben bis unten. „Das Gerüst ist morsch. Sei vorsichtig.“")),
              cond="8;14"),
            A("Card_bread", T("Buy salt bread", "Купить солёного хлеба", "Salzbrot kaufen"),
              R(None, T("The bread is heavy and still warm.", "Хлеб тяжёлый и ещё тёплый.", "Das Brot ist schwer und noch warm."),
                stats="1;3*-1$2;6$14"),
              cond="41;3*0$4;6$41;1*2"),
            # A place to recover that costs nothing, so a hero saved with one breath left is never stuck.
            A("Card_fire", T("Sit by her stove for a while", "Посидеть у её печки", "Eine Weile an ihrem Ofen sitzen"),
              R(None, T("Tamsin puts a bowl of fish soup in your hands and holds your lantern to the stove. Neither of you says much.",
                        "Тамсин даёт тебе миску рыбной похлёбки и подносит твой фонарь к печке. Вы почти не разговариваете.",
                        "Tamsin drückt dir eine Schale Fischsuppe in die Hände und hält deine Laterne an den Ofen. Ihr sprecht kaum."),
                stats="48;1*3$48;2*2$14"),
              cond="42;1*3"),
            A("Card_road", T("Walk on", "Идти дальше", "Weitergehen"), R(None, stats="14")),
        ])

    s.event("mill_climb", 4, 0, T(
        "The frame creaks under your weight. Below you the fog swallows the ground; above you the torn sail snaps like a whip.",
        "Рама скрипит под твоим весом. Внизу туман глотает землю, наверху порванное крыло щёлкает, как кнут.",
        "Das Gerüst knarrt unter deinem Gewicht. Unter dir verschluckt der Nebel den Boden, über dir knallt der zerrissene Flügel wie eine Peitsche."),
        [
            A("Card_rope", T("Climb slowly, knot by knot", "Лезть медленно, узел за узлом", "Langsam klettern, Knoten um Knoten"),
              R("vista_mill_top", T("Your fingers bleed, but the sail is mended. You have learned how a frame wants to be climbed.",
                                  "Пальцы в крови, но крыло починено. Теперь ясно, как лазать по таким рамам.",
                                  "Deine Finger bluten, doch der Flügel ist geflickt. Du hast gelernt, wie man ein Gerüst erklimmt."),
                stats="1;1*-1$6;14", name="mill_mended")),
            A("Card_run", T("Leap for the spar", "Прыгнуть к перекладине", "Nach der Rahe springen"),
              R("vista_mill_top", T("You catch it, barely, and slam into the frame. The sail is mended, and so, slowly, will be your ribs.",
                                  "Ты едва успеваешь ухватиться и врезаешься в раму. Крыло починено, а рёбра со временем заживут.",
                                  "Du erwischst sie gerade noch und prallst gegen das Gerüst. Der Flügel ist geflickt, und deine Rippen heilen mit der Zeit."),
                stats="1;1*-2$6;14$1;4*1", name="mill_mended_fast")),
        ])

    s.event("mill_kitchen", 4, 4, T(
        "In the warm kitchen Tamsin wraps a grey shawl around your shoulders. \"Wool from the heights. The fog slides off it like rain off a gull.\"",
        "На тёплой кухне Тамсин накидывает тебе на плечи серую шаль. «Шерсть с высокогорья. Туман скатывается с неё, как дождь с чайки».",
        "In der warmen Küche legt dir Tamsin ein graues Tuch um die Schultern. „Wolle aus den Höhen. Der Nebel gleitet daran ab wie Regen an einer Möwe.“"),
        [
            A("Card_shawl", T("Thank her and listen", "Поблагодарить и выслушать", "Ihr danken und zuhören"),
              R("mill_plea", T("She tells you the ferryman's name is Hesk, and that he will not row for strangers.",
                               "Она говорит, что паромщика зовут Хеск и что чужих он не возит.",
                               "Sie erzählt dir, dass der Fährmann Hesk heißt und keine Fremden übersetzt."),
                stats="2;7$39;2$64;201$52;4001$52;2001")),
            A("Card_bread", T("Eat, and ask for nothing", "Поесть и ни о чём не просить", "Essen und um nichts bitten"),
              R("mill_plea", T("Fish soup, salt bread, silence. You feel stronger.", "Рыбная похлёбка, солёный хлеб, тишина. Ты чувствуешь себя сильнее.",
                               "Fischsuppe, Salzbrot, Schweigen. Du fühlst dich stärker."),
                stats="1;1*2$2;7$39;2$52;4001")),
        ])

    s.event("mill_plea", 4, 4, T(
        "\"My son Ansel kept the beacon,\" Tamsin says. \"Ten winters ago the sea took him from the chapel steps. If you hear his voice in the fog, tell him his mother waits.\"",
        "«Мой сын Ансель был смотрителем маяка, — говорит Тамсин. — Десять зим назад море забрало его со ступеней часовни. Если услышишь его голос в тумане, скажи, что мать ждёт».",
        "„Mein Sohn Ansel hütete das Leuchtfeuer“, sagt Tamsin. „Vor zehn Wintern holte ihn das Meer von den Stufen der Kapelle. Hörst du seine Stimme im Nebel, sag ihm, dass seine Mutter wartet.“"),
        [
            A("Card_give", T("Promise to carry her message", "Пообещать передать её слова", "Versprechen, ihre Botschaft zu überbringen"),
              R("vista_marsh", T("She presses a bundle of reed rope into your hands. \"For the chapel steps. They are slippery.\"",
                                 "Она вкладывает тебе в руки моток тростниковой верёвки. «Для ступеней часовни. Они скользкие».",
                                 "Sie drückt dir ein Bündel Schilfseil in die Hände. „Für die Kapellenstufen. Sie sind glatt.“"),
                stats="9;5$2;5$52;4002$25;23", name="tamsin_promise")),
            A("Card_talk", T("Say the dead do not speak", "Сказать, что мёртвые не говорят", "Sagen, dass Tote nicht sprechen"),
              R("vista_marsh", T("\"Then you do not know the marsh,\" she says, and turns back to her millstones.",
                                 "«Значит, ты не знаешь болота», — говорит она и отворачивается к жерновам.",
                                 "„Dann kennst du den Sumpf nicht“, sagt sie und wendet sich wieder ihren Mühlsteinen zu."))),
        ])

    s.event("vista_marsh", 4, 0, None, [
        A("Card_vista_marsh", T("The reeds bow as you pass, all in one direction: toward the sea.",
                                "Тростник кланяется тебе вслед, весь в одну сторону — к морю.",
                                "Das Schilf neigt sich, während du vorbeigehst, alles in eine Richtung: zum Meer."),
          R("mill_leave", stats="12;2")),
    ])

    s.event("mill_leave", 11, 0, T(
        "The mill's creak fades behind you. Ahead, the boardwalk forks: one way to the ferry, one back to town.",
        "Скрип мельницы стихает позади. Впереди мостки расходятся: одна дорога к парому, другая обратно в город.",
        "Das Knarren der Mühle verklingt hinter dir. Vor dir gabelt sich der Bohlenweg: ein Weg zur Fähre, einer zurück zur Stadt."),
        [
            A("Card_talk", T("Tell the passing carts what you have seen", "Рассказать проезжающим повозкам об увиденном",
                             "Den vorbeiziehenden Karren erzählen, was du gesehen hast"),
              R(None, T("Saltgrave folk, fleeing inland. They listen, and press bread and a coin into your hands.",
                        "Это жители Солтгрейва, бегущие вглубь суши. Они слушают и суют тебе в руки хлеб и монету.",
                        "Leute aus Saltgrave auf der Flucht ins Landesinnere. Sie hören zu und drücken dir Brot und eine Münze in die Hände."),
                stats="1;3*1$2;6$25;23$14"),
              cond="60;23*1#60;23*2"),
            A("Card_road", T("Open the map", "Открыть карту", "Die Karte öffnen"), R(None, stats="14")),
        ], fx=[1])

    # ---------------------------------------------------------------- Reed ferry (path 2)
    s.event("ferry_landing", 3, 2, T(
        "At the end of the last boardwalk a flat black boat waits, and in it a hooded figure with an oar across his knees.",
        "В конце последних мостков ждёт плоская чёрная лодка, а в ней фигура в капюшоне с веслом на коленях.",
        "Am Ende des letzten Bohlenwegs wartet ein flaches schwarzes Boot, darin eine Gestalt mit Kapuze, das Ruder über den Knien."),
        [
            A("Card_talk", T("Call him Hesk, and give Orrin's message", "Назвать его Хеском и передать слова Оррина",
                             "Ihn Hesk nennen und Orrins Botschaft ausrichten"),
              R("ferry_water", T("The hood falls back. An old face, wet with more than fog. \"Then he kept it. Get in, lamp-child. No fare.\"",
                                 "Капюшон падает. Старое лицо, мокрое не только от тумана. «Значит, сдержал. Садись, дитя фонаря. Платы не надо».",
                                 "Die Kapuze fällt zurück. Ein altes Gesicht, nass von mehr als Nebel. „Dann hat er es gehalten. Steig ein, Lampenkind. Kein Fährgeld.“"),
                stats="9;2$52;2002"),
              cond="65;201$15;{res:orrin_promise}"),
            A("Card_coin", T("Pay the fare", "Заплатить за переправу", "Das Fährgeld zahlen"),
              R("ferry_water", T("A bony hand takes the coin. The boat rocks as you step in.", "Костлявая рука берёт монету. Лодка качается, когда ты садишься.",
                                 "Eine knochige Hand nimmt die Münze. Das Boot schaukelt, als du einsteigst."),
                stats="1;3*-1$10;8"),
              cond="41;3*0$23;2201"),
            A("Card_coin", T("Show Hesk his own ferry token", "Показать Хеску его же жетон", "Hesk seine eigene Fährmarke zeigen"),
              R("ferry_water", T("He taps the token with one finger. \"Good for one crossing. Always.\"", "Он стучит пальцем по жетону. «На одну переправу. Всегда».",
                                 "Er tippt mit einem Finger auf die Marke. „Gut für eine Überfahrt. Immer.“")),
              cond="3;2$23;2201"),
            A("Card_give", T("Ask to cross on credit", "Попросить переправить в долг", "Um Überfahrt auf Pump bitten"),
              R("ferry_water", T("\"The marsh keeps accounts,\" he says. \"So do I.\"", "«Болото ведёт счёт, — говорит он. — И я тоже».",
                                 "„Der Sumpf führt Buch“, sagt er. „Ich auch.“"),
                stats="25;22"),
              cond="18;3*0$23;2201"),
            A("Card_coin", T("Repay what you owe", "Вернуть долг", "Deine Schuld begleichen"),
              R("ferry_water", T("He counts the coin twice and nods. \"Clean water between us now.\"", "Он дважды пересчитывает монету и кивает. «Теперь между нами чистая вода».",
                                 "Er zählt die Münze zweimal und nickt. „Jetzt ist klares Wasser zwischen uns.“"),
                stats="1;3*-1$19;22$1;4*1"),
              cond="22;2201$41;3*0"),
            A("Card_talk", T("Beg him again", "Снова умолять его", "Ihn erneut anflehen"),
              R(None, T("\"Debt on debt sinks boats.\" He turns away. You will have to come back with coin.",
                        "«Долг на долг топит лодки». Он отворачивается. Придётся вернуться с монетой.",
                        "„Schuld auf Schuld versenkt Boote.“ Er wendet sich ab. Du musst mit Geld wiederkommen."),
                stats="14"),
              cond="22;2201$18;3*0"),
        ], fx=[1])

    s.event("ferry_water", 3, 2, T(
        "The boat slides into the fog. Hesk rows without a sound. Then the water around you begins to whisper.",
        "Лодка скользит в туман. Хеск гребёт беззвучно. И тут вода вокруг начинает шептать.",
        "Das Boot gleitet in den Nebel. Hesk rudert lautlos. Dann beginnt das Wasser um euch zu flüstern."),
        [
            A("Card_lantern", T("Hold the lantern high", "Поднять фонарь повыше", "Die Laterne hochhalten"),
              R("ferry_tale", T("Pale shapes rise toward the light. \"Keep it burning!\" Hesk hisses.", "Бледные фигуры поднимаются к свету. «Не дай ему погаснуть!» — шипит Хеск.",
                                "Blasse Gestalten steigen zum Licht auf. „Lass sie brennen!“, zischt Hesk."),
                stats="21;302$10;6")),
            A("Card_oar", T("Take the second oar", "Взять второе весло", "Das zweite Ruder nehmen"),
              R("ferry_tale", T("You match his stroke. The whispers fall behind, but something follows in the wake.",
                                "Ты подстраиваешься под его гребок. Шёпот отстаёт, но что-то плывёт следом.",
                                "Du passt dich seinem Schlag an. Das Flüstern fällt zurück, doch etwas folgt im Kielwasser."),
                stats="6;12$21;301$10;5")),
        ], fx=[1], anim=1)

    s.event("ferry_tale", 3, 2, T(
        "When the water is quiet again Hesk speaks. \"A woman in a silver mask crossed with me last week. She carried something wrapped in velvet that shone through the cloth.\"",
        "Когда вода снова затихает, Хеск заговаривает. «На прошлой неделе со мной переправлялась женщина в серебряной маске. Она несла что-то, завёрнутое в бархат, и оно светилось сквозь ткань».",
        "Als das Wasser wieder still ist, spricht Hesk. „Letzte Woche setzte eine Frau mit Silbermaske mit mir über. Sie trug etwas in Samt gewickelt, das durch den Stoff leuchtete.“"),
        [
            A("Card_lens", T("Ask where she went", "Спросить, куда она направилась", "Fragen, wohin sie ging"),
              R("ferry_reeds", T("\"Up to the heights. To Shepherd's Rest, where the card tables never close.\"",
                                 "«В горы. В «Приют пастуха», где карточные столы никогда не пустуют».",
                                 "„Hinauf in die Höhen. Zur Hirtenrast, wo die Kartentische nie schließen.“"),
                stats="52;7001$52;2003")),
            A("Card_hand", T("Ask about the whispering water", "Спросить о шепчущей воде", "Nach dem flüsternden Wasser fragen"),
              R("ferry_reeds", T("\"The Drowned speak the Old Tongue. Learn a word of it and they will listen.\" He teaches you one.",
                                 "«Утопленники говорят на Старом языке. Выучи хоть слово — и они станут слушать». Он учит тебя одному слову.",
                                 "„Die Ertrunkenen sprechen die Alte Zunge. Lerne ein Wort, und sie hören zu.“ Er bringt dir eines bei."),
                stats="6;13$25;24")),
        ])

    s.event("ferry_shore", 3, 2, T(
        "The boat grinds onto shingle. Above the shore, a chapel leans half into the sea, its bell tower black with weed.",
        "Лодка шуршит по гальке. Над берегом, наполовину уйдя в море, кренится часовня, её колокольня черна от водорослей.",
        "Das Boot knirscht auf Kies. Über dem Ufer neigt sich eine Kapelle halb ins Meer, ihr Glockenturm schwarz vor Tang."),
        [
            A("Card_door", T("Climb up to the chapel", "Подняться к часовне", "Zur Kapelle hinaufsteigen"),
              R(None, stats="33;1$12;3$36;3$14")),
            A("Card_oar", T("Help Hesk pull the boat ashore", "Помочь Хеску вытащить лодку", "Hesk helfen, das Boot an Land zu ziehen"),
              R(None, T("He grunts his thanks and gives you a coin back, and a bone token. \"For the heights, and for next time.\"",
                        "Он ворчит что-то благодарное и отдаёт тебе монету и костяной жетон. «Для гор — и на следующий раз».",
                        "Er brummt einen Dank und gibt dir eine Münze zurück und eine Marke aus Knochen. „Für die Höhen, und fürs nächste Mal.“"),
                stats="1;3*1$2;2$33;1$12;3$36;3$14"),
              cond="7;12"),
        ])

    # ---------------------------------------------------------------- The drowned chapel (path 3)
    s.event("chapel_door", 5, 3, T(
        "The chapel door is swollen with salt water. Behind it someone is singing, very quietly, in a language you almost understand.",
        "Дверь часовни разбухла от солёной воды. За ней кто-то очень тихо поёт на языке, который ты почти понимаешь.",
        "Die Kapellentür ist vom Salzwasser aufgequollen. Dahinter singt jemand ganz leise, in einer Sprache, die du beinahe verstehst."),
        [
            A("Card_door", T("Knock three times", "Постучать трижды", "Dreimal klopfen"),
              R("chapel_steps", T("The singing stops. A bolt slides back.", "Пение смолкает. Засов отодвигается.", "Der Gesang verstummt. Ein Riegel gleitet zurück."))),
            A("Card_knife", T("Force the lock with the salt knife", "Вскрыть замок соляным ножом", "Das Schloss mit dem Salzmesser aufbrechen"),
              R("chapel_steps", T("The lock gives way with a wet crack. The singing turns into an angry hiss.",
                                    "Замок поддаётся с влажным хрустом. Пение превращается в сердитое шипение.",
                                    "Das Schloss gibt mit einem nassen Knacken nach. Der Gesang wird zu einem zornigen Zischen."),
                stats="25;21$1;4*-1"),
              cond="3;3"),
        ], stats="29;1", fx=[1])

    s.event("chapel_abeline", 14, 3, T(
        "A woman in a grey habit stands in the flooded nave, water to her knees, a candle in each hand.$\"Abeline,\" she says. \"I keep what the sea leaves of this chapel.\"",
        "В затопленном нефе стоит женщина в сером облачении, вода ей по колено, в каждой руке по свече.$«Абелина, — говорит она. — Я храню то, что море оставило от этой часовни».",
        "Im überfluteten Kirchenschiff steht eine Frau in grauer Kutte, das Wasser bis zu den Knien, in jeder Hand eine Kerze.$„Abeline“, sagt sie. „Ich hüte, was das Meer von dieser Kapelle übrig lässt.“"),
        [
            A("Card_candle", T("Ask for shelter", "Попросить приюта", "Um Obdach bitten"),
              R("chapel_script", T("She lets you dry your lantern at her candles. The ember drinks their light greedily.",
                                   "Она позволяет тебе подсушить фонарь у её свечей. Уголёк жадно пьёт их свет.",
                                   "Sie lässt dich deine Laterne an ihren Kerzen trocknen. Die Glut trinkt ihr Licht gierig."),
                stats="64;301$52;3001$1;2*1")),
            A("Card_talk", T("Ask about Ansel, the widow's son", "Спросить об Анселе, сыне вдовы", "Nach Ansel fragen, dem Sohn der Witwe"),
              R("chapel_script", T("Her candles tremble. \"He still walks the steps at low tide. He cannot leave until someone tells him he may.\"",
                                   "Её свечи дрожат. «Он всё ещё бродит по ступеням в отлив. Он не может уйти, пока кто-нибудь не скажет, что ему можно».",
                                   "Ihre Kerzen zittern. „Bei Ebbe geht er noch immer die Stufen. Er kann nicht gehen, bis ihm jemand sagt, dass er darf.“"),
                stats="64;301$52;3001$52;3002$6;13"),
              cond="15;{res:tamsin_promise}"),
        ])

    s.event("chapel_script", 14, 0, T(
        "Letters are carved into the walls beneath the waterline, green and soft as moss. The Old Tongue: the speech of those the sea has taken.",
        "Под линией воды в стенах вырезаны буквы, зелёные и мягкие, как мох. Старый язык — речь тех, кого забрало море.",
        "Unter der Wasserlinie sind Buchstaben in die Wände gehauen, grün und weich wie Moos. Die Alte Zunge: die Sprache derer, die das Meer genommen hat."),
        [
            A("Card_book", T("Study the letters", "Изучить письмена", "Die Buchstaben studieren"),
              R("chapel_bell", T("You trace the shapes until your fingers are numb. Some of them begin to mean something.",
                                   "Ты обводишь знаки, пока пальцы не немеют. Некоторые начинают что-то значить.",
                                   "Du fährst die Formen nach, bis deine Finger taub sind. Manche beginnen etwas zu bedeuten."),
                stats="6;13$9;3$1;2*-1")),
            A("Card_book", T("Read the letters aloud", "Прочитать письмена вслух", "Die Buchstaben laut lesen"),
              R("chapel_bell", T("Your voice echoes under the water. Far below, something answers.",
                                   "Твой голос отдаётся эхом под водой. Далеко внизу что-то отвечает.",
                                   "Deine Stimme hallt unter Wasser. Tief unten antwortet etwas."),
                stats="9;3$25;24$10;6"),
              cond="7;13"),
            A("Card_eye", T("Leave them to the sea", "Оставить их морю", "Sie dem Meer überlassen"),
              R("chapel_bell")),
        ])

    s.event("chapel_lesson", 14, 3, T(
        "Abeline watches you with her head tilted. \"You have good hands,\" she says. \"Hands that could mend people, not only sails.\"",
        "Абелина смотрит на тебя, склонив голову. «У тебя хорошие руки, — говорит она. — Руки, что могут чинить людей, а не только паруса».",
        "Abeline betrachtet dich mit schräg gelegtem Kopf. „Du hast gute Hände“, sagt sie. „Hände, die Menschen heilen könnten, nicht nur Segel.“"),
        [
            A("Card_give", T("Let her teach you to heal", "Позволить ей научить тебя лечить", "Dich von ihr das Heilen lehren lassen"),
              R("chapel_flood", T("She shows you how salt, breath and patience close a wound.", "Она показывает, как соль, дыхание и терпение закрывают рану.",
                                  "Sie zeigt dir, wie Salz, Atem und Geduld eine Wunde schließen."),
                stats="6;16$48;1*4")),
            A("Card_book", T("Ask her to teach you the Old Tongue", "Попросить научить тебя Старому языку", "Sie bitten, dich die Alte Zunge zu lehren"),
              R("chapel_flood", T("She speaks slowly, and the words settle in you like stones in water.", "Она говорит медленно, и слова оседают в тебе, как камни в воде.",
                                  "Sie spricht langsam, und die Worte sinken in dich wie Steine ins Wasser."),
                stats="6;13")),
        ])

    s.event("chapel_flood", 14, 3, T(
        "The tide turns. Water pours through the broken windows and the nave fills fast. Abeline grips your arm: \"The crypt stair. Now. The sea will not have you tonight, I swear it.\"",
        "Начинается прилив. Вода льётся в разбитые окна, неф быстро заполняется. Абелина хватает тебя за руку: «Лестница в крипту. Сейчас же. Клянусь, этой ночью море тебя не получит».",
        "Die Flut setzt ein. Wasser strömt durch die zerbrochenen Fenster, und das Schiff füllt sich schnell. Abeline packt deinen Arm: „Die Kryptatreppe. Jetzt. Das Meer bekommt dich heute Nacht nicht, das schwöre ich.“"),
        [
            A("Card_sea", T("Dive for the crypt stair", "Нырнуть к лестнице в крипту", "Zur Kryptatreppe tauchen"),
              R("chapel_crypt", T("Cold. Black. Your lungs burn, the ember gutters, and yet something holds you up.",
                                  "Холод. Тьма. Лёгкие горят, уголёк чадит, и всё же что-то держит тебя на плаву.",
                                  "Kälte. Schwärze. Deine Lungen brennen, die Glut flackert, und doch hält dich etwas."),
                stats="27;1$1;1*-4$1;2*-1$10;5")),
            A("Card_rope", T("Tie yourself to a pillar with the reed rope", "Привязаться тростниковой верёвкой к колонне", "Dich mit dem Schilfseil an eine Säule binden"),
              R("chapel_crypt", T("The water rises to your chin and falls again. The rope holds, though it will never hold again.",
                                  "Вода поднимается до подбородка и отступает. Верёвка выдерживает, хотя больше уже не выдержит.",
                                  "Das Wasser steigt bis zum Kinn und fällt wieder. Das Seil hält, auch wenn es nie wieder halten wird."),
                stats="5;5$1;1*-1"),
              cond="3;5"),
        ], fx=[1, 2])

    s.event("chapel_crypt", 14, 5, T(
        "In the dry crypt, by the light of your ember, a young man sits on the stair. He is made of fog, and water drips through him.$\"Who brings fire into my chapel?\"",
        "В сухой крипте, при свете твоего уголька, на ступенях сидит юноша. Он соткан из тумана, и вода капает сквозь него.$«Кто несёт огонь в мою часовню?»",
        "In der trockenen Krypta, im Licht deiner Glut, sitzt ein junger Mann auf der Treppe. Er ist aus Nebel, und Wasser tropft durch ihn hindurch.$„Wer trägt Feuer in meine Kapelle?“"),
        [
            A("Card_talk", T("\"Your mother is waiting, Ansel.\"", "«Мать ждёт тебя, Ансель»", "„Deine Mutter wartet, Ansel.“"),
              R("chapel_ansel", T("The fog-man's face clears, and for a moment he is only a tired boy. \"Mother...\"",
                                  "Лицо туманного человека проясняется, и на миг он просто усталый мальчишка. «Мама...»",
                                  "Das Gesicht des Nebelmannes wird klar, und einen Augenblick ist er nur ein müder Junge. „Mutter...“"),
                stats="64;501$38;5009$52;5001$52;5002$9;5", name="ansel_freed"),
              cond="15;{res:tamsin_promise}"),
            A("Card_book", T("Greet him in the Old Tongue", "Приветствовать его на Старом языке", "Ihn in der Alten Zunge grüßen"),
              R("chapel_ansel", T("He answers in kind, and tells you his name: Ansel, keeper of the beacon, drowned and not yet gone.",
                                  "Он отвечает тем же и называет своё имя: Ансель, смотритель маяка, утонувший и ещё не ушедший.",
                                  "Er antwortet ebenso und nennt dir seinen Namen: Ansel, Hüter des Leuchtfeuers, ertrunken und noch nicht gegangen."),
                stats="64;501$52;5001$6;13"),
              cond="7;13"),
            A("Card_lantern", T("Raise the lantern against him", "Поднять против него фонарь", "Die Laterne gegen ihn erheben"),
              R("chapel_ansel", T("He flinches from the light, and the fog in the crypt grows colder. \"I am no enemy of fire, lamp-bearer.\"",
                                  "Он отшатывается от света, и туман в крипте холодеет. «Я не враг огню, несущий свет».",
                                  "Er weicht vor dem Licht zurück, und der Nebel in der Krypta wird kälter. „Ich bin kein Feind des Feuers, Lampenträger.“"),
                stats="25;21$1;2*-1")),
        ], stats="48;1*2$48;2*2$27;0$29;1")  # a checkpoint the hero can always leave alive

    s.event("chapel_ansel", 14, 5, T(
        "\"The beacon's fire lives in its lens,\" Ansel says. \"Without the lens the flame is only a flame. She took it: the masked woman who gambles with light. Find her in the heights.\"",
        "«Огонь маяка живёт в его линзе, — говорит Ансель. — Без линзы пламя — всего лишь пламя. Её забрала та женщина в маске, что играет на свет. Найди её в горах».",
        "„Das Feuer des Leuchtturms lebt in seiner Linse“, sagt Ansel. „Ohne die Linse ist die Flamme nur eine Flamme. Sie hat sie genommen: die maskierte Frau, die um Licht spielt. Such sie in den Höhen.“"),
        [
            A("Card_key", T("Ask how to reach the heights", "Спросить, как попасть в горы", "Fragen, wie man in die Höhen gelangt"),
              R("chapel_key", T("\"Through the sluice gate. Abeline keeps its key. Tell her I said so.\"",
                                "«Через шлюзовые ворота. Ключ у Абелины. Скажи ей, что я разрешил».",
                                "„Durch das Schleusentor. Abeline hat den Schlüssel. Sag ihr, dass ich es gesagt habe.“"))),
            A("Card_hand", T("Ask what the Drowned want", "Спросить, чего хотят утопленники", "Fragen, was die Ertrunkenen wollen"),
              R("chapel_key", T("\"To go home. The beacon once showed them the way out to sea. Now they wander into towns, looking for warmth.\"",
                                "«Домой. Когда-то маяк указывал им путь в море. Теперь они бредут в города в поисках тепла».",
                                "„Heimzukehren. Früher wies ihnen das Leuchtfeuer den Weg hinaus aufs Meer. Jetzt irren sie in die Städte und suchen Wärme.“"),
                stats="52;5003$6;11")),
        ])

    s.event("chapel_key", 5, 3, T(
        "Abeline takes an iron key from around her neck. \"The sluice has been shut since Ansel drowned. Open it, and the marsh will let you go.\"",
        "Абелина снимает с шеи железный ключ. «Шлюз закрыт с тех пор, как утонул Ансель. Открой его, и болото тебя отпустит».",
        "Abeline nimmt einen eisernen Schlüssel von ihrem Hals. „Die Schleuse ist zu, seit Ansel ertrank. Öffne sie, und der Sumpf lässt dich gehen.“"),
        [
            A("Card_key", T("Take the key", "Взять ключ", "Den Schlüssel nehmen"),
              R("chapel_farewell", T("The key is cold and very heavy for its size.", "Ключ холодный и очень тяжёлый для своего размера.",
                                  "Der Schlüssel ist kalt und sehr schwer für seine Größe."),
                stats="2;4$53;3001$52;3003")),
            A("Card_candle", T("Ask her to come with you", "Позвать её с собой", "Sie bitten, mitzukommen"),
              R("chapel_farewell", T("\"My place is here, with what remains.\" She gives you the key, and a candle stub for the road.",
                                  "«Моё место здесь, с тем, что осталось». Она отдаёт тебе ключ и огарок свечи в дорогу.",
                                  "„Mein Platz ist hier, bei dem, was bleibt.“ Sie gibt dir den Schlüssel und einen Kerzenstummel für den Weg."),
                stats="2;4$48;2*3$53;3001$52;3003")),
        ])

    s.event("vista_chapel", 5, 0, None, [
        A("Card_vista_chapel", T("Behind you the chapel settles deeper into the sea, bell and all.",
                                 "Позади тебя часовня вместе с колоколом оседает глубже в море.",
                                 "Hinter dir sinkt die Kapelle tiefer ins Meer, samt ihrer Glocke."),
          R("sluice_road", stats="17;3$10;3$29;0")),
    ])

    s.event("sluice", 6, 0, T(
        "The sluice gate rises out of the fog: two stone towers and a wall of black oak between them. Beyond it the land climbs toward the heights.",
        "Шлюзовые ворота встают из тумана: две каменные башни и стена из чёрного дуба между ними. За ними земля поднимается к горам.",
        "Das Schleusentor ragt aus dem Nebel: zwei Steintürme und dazwischen eine Wand aus schwarzer Eiche. Dahinter steigt das Land zu den Höhen an."),
        [
            A("Card_key", T("Turn the iron key", "Повернуть железный ключ", "Den Eisenschlüssel drehen"),
              R(None, T("The gate groans open. The fog wall over the marsh tears like wet paper.", "Ворота со стоном открываются. Стена тумана над болотом рвётся, как мокрая бумага.",
                        "Das Tor öffnet sich ächzend. Die Nebelwand über dem Sumpf reißt wie nasses Papier."),
                stats="5;4$43;1$34;3$12;5$31;2$49;10405$49;20405$35;1$14"),
              cond="3;4"),
        ], fx=[1])
