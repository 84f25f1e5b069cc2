"""Scenes between the main beats of both chapters."""
from story.model import A, R

T = lambda en, ru, de: (en, ru, de)  # noqa: E731


def write(s):
    # ---------------------------------------------------------------- chapter one
    s.event("harbour_watch", 1, 0, T(
        "The old harbour watchman has not left his post, though his brazier is nearly out. \"The fog came in against the wind,\" he mutters. \"Fog does not do that.\"",
        "Старый портовый сторож не покинул пост, хотя его жаровня почти погасла. «Туман пришёл против ветра, — бормочет он. — Туман так не ходит».",
        "Der alte Hafenwächter hat seinen Posten nicht verlassen, obwohl sein Kohlebecken fast aus ist. „Der Nebel kam gegen den Wind“, murmelt er. „Das tut Nebel nicht.“"),
        [
            A("Card_fire", T("Share your ember with his brazier", "Поделиться угольком с его жаровней", "Deine Glut mit seinem Kohlebecken teilen"),
              R("harbour_gate", T("His coals catch. \"Bless you. Watch the fog where it is thinnest, that is where it breathes.\"",
                                  "Угли занимаются. «Благослови тебя. Следи за туманом там, где он тоньше: там он дышит».",
                                  "Seine Kohlen fangen Feuer. „Segen über dich. Achte auf den Nebel, wo er am dünnsten ist: dort atmet er.“"),
                stats="1;2*-1$6;11$25;23")),
            A("Card_talk", T("Ask what he has seen", "Спросить, что он видел", "Fragen, was er gesehen hat"),
              R("harbour_gate", T("\"Shapes on the water. Walking. They looked at the town as if they missed it.\"",
                                  "«Фигуры на воде. Идут. Смотрели на город, будто скучали по нему».",
                                  "„Gestalten auf dem Wasser. Gehend. Sie sahen die Stadt an, als vermissten sie sie.“"),
                stats="25;24")),
        ], fx=[1], anim=4)

    s.event("orrin_window", 2, 1, T(
        "Through the workshop window you watch the harbour lamps go out, one by one, as the fog reaches them.",
        "Через окно мастерской видно, как гаснут портовые фонари, один за другим, едва их касается туман.",
        "Durch das Werkstattfenster siehst du die Hafenlampen verlöschen, eine nach der anderen, sobald der Nebel sie erreicht."),
        [
            A("Card_eye", T("Watch how the fog moves", "Смотреть, как движется туман", "Beobachten, wie sich der Nebel bewegt"),
              R("orrin_last", T("It does not drift. It walks, the way a crowd walks, and stops at every light.",
                                "Он не плывёт. Он идёт, как идёт толпа, и останавливается у каждого огня.",
                                "Er treibt nicht. Er geht, wie eine Menge geht, und bleibt an jedem Licht stehen."),
                stats="6;11")),
            A("Card_door", T("Close the shutters", "Закрыть ставни", "Die Läden schließen"), R("orrin_last")),
        ], anim=3)

    s.event("vista_mill_top", 4, 0, None, [
        A("Card_vista_dawn", T("From the top of the mill you see the whole marsh, and the grey tide creeping over it.",
                               "С верхушки мельницы видно всё болото и серый прилив, ползущий по нему.",
                               "Von der Spitze der Mühle siehst du den ganzen Sumpf und die graue Flut, die darüber kriecht."),
          R("mill_kitchen")),
    ])

    s.event("ferry_reeds", 3, 2, T(
        "Hesk steers into a channel thick with reeds and stops to cut a few. His knife is quick and old.",
        "Хеск сворачивает в протоку, заросшую тростником, и останавливается срезать несколько стеблей. Нож у него быстрый и старый.",
        "Hesk steuert in einen schilfdichten Kanal und hält an, um ein paar Halme zu schneiden. Sein Messer ist flink und alt."),
        [
            A("Card_rope", T("Ask him to show you how to twist rope", "Попросить показать, как вить верёвку", "Ihn bitten, dir das Seildrehen zu zeigen"),
              R("ferry_shore", T("By the time the shore appears, you hold a coil of reed rope of your own.", "К тому времени, как показывается берег, у тебя в руках свой моток тростниковой верёвки.",
                                 "Als das Ufer auftaucht, hältst du eine eigene Rolle Schilfseil in der Hand."),
                stats="2;5"),
              cond="4;5"),
            A("Card_eye", T("Keep watch on the water", "Следить за водой", "Das Wasser im Auge behalten"),
              R("ferry_shore", T("Nothing rises. Hesk grunts approvingly.", "Ничто не поднимается. Хеск одобрительно хмыкает.", "Nichts steigt auf. Hesk brummt anerkennend."),
                stats="6;11")),
        ], fx=[1])

    s.event("chapel_steps", 14, 0, T(
        "Inside, stone steps lead down into the flooded nave. The water is black, very still and very cold.",
        "Внутри каменные ступени уходят вниз, в затопленный неф. Вода чёрная, неподвижная и ледяная.",
        "Drinnen führen Steinstufen hinab ins überflutete Kirchenschiff. Das Wasser ist schwarz, ganz still und eiskalt."),
        [
            A("Card_rope", T("Tie the reed rope to the rail and go down", "Привязать тростниковую верёвку к перилам и спуститься",
                             "Das Schilfseil ans Geländer binden und hinabsteigen"),
              R("chapel_abeline", T("The rope holds you on the slippery steps, as Tamsin said it would.", "Верёвка держит тебя на скользких ступенях, как и говорила Тамсин.",
                                    "Das Seil hält dich auf den glatten Stufen, wie Tamsin es gesagt hat.")),
              cond="3;5"),
            A("Card_run", T("Wade in", "Войти в воду", "Hineinwaten"),
              R("chapel_abeline", T("You slip on the third step and go under. The cold bites to the bone.", "На третьей ступени ты поскальзываешься и уходишь под воду. Холод пробирает до костей.",
                                    "Auf der dritten Stufe rutschst du aus und gehst unter. Die Kälte beißt bis auf die Knochen."),
                stats="1;1*-1$1;2*-1$10;5")),
            # The chapel door is a checkpoint: a hero who comes back to it with one point of health
            # or ember must still have a way down that costs neither.
            A("Card_road", T("Edge down along the wall", "Спуститься вдоль стены", "An der Wand entlang hinabsteigen"),
              R("chapel_abeline", T("Back to the cold stone, you feel your way down step by step. The fog follows you into the nave.",
                                    "Прижимаясь спиной к холодному камню, ты ступень за ступенью нащупываешь путь вниз. Туман спускается в неф следом.",
                                    "Den Rücken am kalten Stein, tastest du dich Stufe um Stufe hinab. Der Nebel folgt dir ins Kirchenschiff."),
                stats="25;21"), late=True),
        ])

    s.event("chapel_bell", 14, 0, T(
        "A rope hangs down through a hole in the ceiling: the bell rope. Abeline watches you from the shadows. \"It has not rung since the day Ansel drowned.\"",
        "Сквозь дыру в потолке свисает верёвка — колокольная. Абелина наблюдает из тени. «Он не звонил с того дня, как утонул Ансель».",
        "Ein Seil hängt durch ein Loch in der Decke herab: das Glockenseil. Abeline beobachtet dich aus dem Schatten. „Sie hat nicht mehr geläutet seit dem Tag, an dem Ansel ertrank.“"),
        [
            A("Card_hand", T("Ring the bell", "Ударить в колокол", "Die Glocke läuten"),
              R("chapel_lesson", T("One deep note rolls out over the sea. Far away, a second bell answers from under the water.",
                                   "Над морем разносится один низкий удар. Далеко-далеко из-под воды отвечает второй колокол.",
                                   "Ein tiefer Ton rollt über das Meer. Weit entfernt antwortet eine zweite Glocke unter dem Wasser."),
                stats="10;3$25;24$1;4*1")),
            # 46 is the engine's deliberate no-op step: the bell is left exactly as it was.
            A("Card_candle", T("Leave the bell in peace", "Оставить колокол в покое", "Die Glocke in Ruhe lassen"),
              R("chapel_lesson", stats="46")),
        ])

    s.event("chapel_farewell", 5, 3, T(
        "At the door Abeline touches your forehead with wet fingers. \"Carry the light well. The sea will be watching.\"",
        "У двери Абелина касается твоего лба мокрыми пальцами. «Неси свет бережно. Море будет смотреть».",
        "An der Tür berührt Abeline deine Stirn mit nassen Fingern. „Trag das Licht gut. Das Meer wird zusehen.“"),
        [
            A("Card_give", T("Ask her to lift the fog from you", "Попросить снять с тебя туман", "Sie bitten, den Nebel von dir zu nehmen"),
              R("vista_chapel", T("She breathes on your eyes. The grey film lifts from them.", "Она дышит тебе на глаза. Серая пелена спадает с них.",
                                  "Sie haucht dir auf die Augen. Der graue Schleier hebt sich von ihnen."),
                stats="26;21"),
              cond="62;21*0"),
            A("Card_door", T("Bow and leave", "Поклониться и уйти", "Dich verneigen und gehen"), R("vista_chapel")),
        ])

    s.event("sluice_road", 6, 0, T(
        "The causeway to the sluice runs straight as a ruler between two black pools. Halfway along, the fog parts to show the gate towers.",
        "Дамба к шлюзу тянется прямо, как линейка, между двумя чёрными заводями. На полпути туман расступается и показывает башни ворот.",
        "Der Damm zur Schleuse verläuft schnurgerade zwischen zwei schwarzen Tümpeln. Auf halbem Weg teilt sich der Nebel und zeigt die Tortürme."),
        [
            A("Card_road", T("Walk on to the gate", "Идти к воротам", "Weiter zum Tor gehen"), R("sluice")),
            A("Card_eye", T("Look back at the marsh one last time", "В последний раз оглянуться на болото", "Ein letztes Mal auf den Sumpf zurückblicken"),
              R("sluice", T("Somewhere back there, Orrin's candle is still burning in the window.", "Где-то там, позади, в окне ещё горит свеча Оррина.",
                            "Irgendwo dort hinten brennt noch Orrins Kerze im Fenster."),
                stats="52;1003"),
              cond="15;{res:candle_lit}"),
        ], fx=[1])

    # ---------------------------------------------------------------- chapter two
    s.event("inn_fireside", 7, 6, T(
        "Bram stirs the fire. \"When I was a boy the beacon keeper came down here every spring for wool. He said the lens remembered every ship it ever saved.\"",
        "Брам ворошит огонь. «Когда я был мальчишкой, смотритель маяка каждую весну спускался сюда за шерстью. Говорил, что линза помнит каждый корабль, который спасла».",
        "Bram schürt das Feuer. „Als ich ein Junge war, kam der Leuchtturmhüter jeden Frühling wegen der Wolle herunter. Er sagte, die Linse erinnere sich an jedes Schiff, das sie je gerettet hat.“"),
        [
            A("Card_fire", T("Listen to the old stories", "Послушать старые истории", "Den alten Geschichten zuhören"),
              R("inn_hub", T("You fall asleep to them, and wake warmer than you have been in days.", "Ты засыпаешь под них и просыпаешься в тепле, какого не было уже много дней.",
                             "Du schläfst darüber ein und wachst wärmer auf als seit Tagen."),
                stats="1;1*1$52;6003")),
            A("Card_road", T("Get up and go", "Встать и идти", "Aufstehen und gehen"), R("inn_hub")),
        ])

    s.event("quarry_mason", 8, 0, T(
        "Chisel marks cover one wall of the quarry: names, hundreds of them, and beside each a little carved wave.",
        "Одну из стен каменоломни покрывают следы резца — имена, сотни имён, и рядом с каждым маленькая вырезанная волна.",
        "Meißelspuren bedecken eine Wand des Steinbruchs: Namen, Hunderte, und neben jedem eine kleine gemeißelte Welle."),
        [
            A("Card_book", T("Read the names", "Прочитать имена", "Die Namen lesen"),
              R("quarry_drowned", T("The names of the drowned, written by those who loved them. You find Ansel's, freshly cut.",
                                    "Имена утонувших, написанные теми, кто их любил. Ты находишь имя Анселя, вырезанное недавно.",
                                    "Die Namen der Ertrunkenen, geschrieben von denen, die sie liebten. Du findest Ansels, frisch gehauen."),
                stats="6;13$9;3")),
            A("Card_knife", T("Carve Orrin's name beside them", "Вырезать рядом имя Оррина", "Orrins Namen daneben einritzen"),
              R("quarry_drowned", T("Your hand shakes, but the letters come out clear.", "Рука дрожит, но буквы выходят ясными.",
                                    "Deine Hand zittert, doch die Buchstaben werden klar."),
                stats="1;4*1$53;1002$52;1003"),
              cond="3;3"),
        ], fx=[1])

    s.event("obs_dome", 9, 8, T(
        "Gears the size of cartwheels turn the dome, driven by a waterfall that runs through the floor. Everything smells of oil and snow.",
        "Шестерни размером с тележное колесо вращают купол, их приводит в движение водопад, бегущий сквозь пол. Всё пахнет маслом и снегом.",
        "Zahnräder so groß wie Wagenräder drehen die Kuppel, angetrieben von einem Wasserfall, der durch den Boden läuft. Alles riecht nach Öl und Schnee."),
        [
            A("Card_eye", T("Watch the storm turn on the glass", "Смотреть, как буря вращается на стекле", "Zusehen, wie sich der Sturm auf dem Glas dreht"),
              R("obs_chart", T("You begin to see the pattern in it, the way Ysolde does.", "Ты начинаешь видеть в ней узор, как видит Изольда.",
                               "Du beginnst, das Muster darin zu sehen, so wie Ysolde."),
                stats="6;11")),
            A("Card_hand", T("Help her oil the gears", "Помочь ей смазать шестерни", "Ihr helfen, die Zahnräder zu ölen"),
              R("obs_chart", T("Black to the elbows, you earn a cup of tea and a coin.", "Перемазавшись по локти, ты зарабатываешь чашку чая и монету.",
                               "Schwarz bis zu den Ellbogen verdienst du dir eine Tasse Tee und eine Münze."),
                stats="1;3*1$1;1*1")),
        ])

    s.event("cape_shelter", 10, 0, T(
        "Halfway up the stair a keeper's shelter is cut into the rock: a cold iron stove, a box of dry tinder, a bench worn smooth.",
        "На полпути по лестнице в скале вырублено укрытие смотрителя: холодная железная печка, ящик сухой растопки, гладко вытертая скамья.",
        "Auf halber Höhe der Treppe ist eine Hüterunterkunft in den Fels gehauen: ein kalter Eisenofen, eine Kiste trockener Zunder, eine glattgesessene Bank."),
        [
            A("Card_fire", T("Light the stove and let the ember drink", "Растопить печку и дать угольку напиться", "Den Ofen anzünden und die Glut trinken lassen"),
              R("cape_door", T("For a few minutes there is warmth, and the ember glows steady and gold.", "Несколько минут здесь тепло, и уголёк светится ровным золотом.",
                               "Ein paar Minuten lang ist es warm, und die Glut leuchtet ruhig und golden."),
                stats="1;2*2$1;1*1$10;7"),
              cond="42;2*4"),
            A("Card_road", T("Climb on", "Подниматься дальше", "Weiterklettern"), R("cape_door")),
        ], fx=[2])

    s.event("cape_ansel", 10, 5, T(
        "On the iron stair a figure waits, made of fog and starlight. \"I told you the lens would be needed,\" Ansel says. \"Whatever you choose up there, I will follow.\"",
        "На железной лестнице ждёт фигура из тумана и звёздного света. «Я говорил, что понадобится линза, — говорит Ансель. — Каким бы ни был твой выбор там, наверху, я пойду следом».",
        "Auf der Eisentreppe wartet eine Gestalt aus Nebel und Sternenlicht. „Ich sagte dir, die Linse würde gebraucht“, sagt Ansel. „Was du da oben auch wählst, ich werde folgen.“"),
        [
            A("Card_talk", T("\"Your mother is still waiting\"", "«Твоя мать всё ещё ждёт»", "„Deine Mutter wartet noch immer“"),
              R("cape_log", T("\"Then let her see the light from her window,\" he says.", "«Тогда пусть она увидит свет из своего окна», — говорит он.",
                              "„Dann lass sie das Licht von ihrem Fenster aus sehen“, sagt er."),
                stats="52;5005"),
              cond="15;{res:ansel_freed}"),
            A("Card_lantern", T("Climb past him", "Подняться мимо него", "An ihm vorbeisteigen"), R("cape_log")),
        ])

    s.event("cape_log", 10, 0, T(
        "On the last landing a logbook lies open, its final entry in Ansel's hand: \"Fog at dusk. Lens polished. All well.\"",
        "На последней площадке лежит раскрытый журнал, последняя запись сделана рукой Анселя: «Туман в сумерках. Линза начищена. Всё в порядке».",
        "Auf dem letzten Absatz liegt ein Logbuch offen, der letzte Eintrag in Ansels Hand: „Nebel bei Dämmerung. Linse poliert. Alles gut.“"),
        [
            A("Card_book", T("Write a new entry", "Сделать новую запись", "Einen neuen Eintrag schreiben"),
              R("cape_top", T("\"Beacon dark. Ember carried from Saltgrave. Going up.\"", "«Маяк тёмен. Уголёк принесён из Солтгрейва. Поднимаюсь».",
                              "„Leuchtfeuer dunkel. Glut aus Saltgrave gebracht. Steige hinauf.“"),
                stats="1;4*1")),
            A("Card_road", T("Go on up", "Подниматься дальше", "Weiter hinaufgehen"), R("cape_top")),
        ])
