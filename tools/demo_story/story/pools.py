"""Events drawn from pools: random encounters, battles with the Drowned, and the road events of both maps.

A battle deals one safe answer (no characteristic lost) and one or two harmful ones, so every
battle event below has both kinds.
"""
from story.model import A, R, RANDOM, BATTLE, ROAD_MARSH, ROAD_HEIGHTS, CHAIN

T = lambda en, ru, de: (en, ru, de)  # noqa: E731


def write(s):
    # ---------------------------------------------------------------- random encounters
    s.event("rnd_peddler", 0, 0, T(
        "A peddler with a tray of charms blocks your way. \"Salt rings, gull feathers, a lucky tooth! Cheap, for a lamp-bearer.\"",
        "Коробейник с лотком амулетов преграждает путь. «Соляные колечки, перья чайки, счастливый зуб! Дёшево, для носящего фонарь».",
        "Ein Hausierer mit einem Bauchladen voller Amulette versperrt dir den Weg. „Salzringe, Möwenfedern, ein Glückszahn! Billig, für einen Lampenträger.“"),
        [
            A("Card_coin", T("Buy a lucky tooth", "Купить счастливый зуб", "Einen Glückszahn kaufen"),
              R(0, T("It is almost certainly a pig's tooth. You feel luckier anyway.", "Почти наверняка это свиной зуб. Но ты всё равно чувствуешь себя удачливее.",
                     "Es ist fast sicher ein Schweinezahn. Du fühlst dich trotzdem glücklicher."),
                stats="1;3*-1$1;4*1"), cond="41;3*0"),
            A("Card_road", T("Walk past", "Пройти мимо", "Vorbeigehen"),
              R(0, T("He shouts something rude about apprentices.", "Он выкрикивает вслед что-то грубое про подмастерьев.",
                     "Er ruft dir etwas Unhöfliches über Lehrlinge nach."))),
        ], type=RANDOM)

    s.event("rnd_fortune", 0, 0, T(
        "An old woman sits on an upturned crate, shuffling a deck of cards soft as cloth. \"Let me read your road, lamp-child.\"",
        "Старуха сидит на перевёрнутом ящике и тасует колоду, мягкую, как ткань. «Дай прочитать твою дорогу, дитя фонаря».",
        "Eine alte Frau sitzt auf einer umgedrehten Kiste und mischt ein Kartenspiel, weich wie Stoff. „Lass mich deinen Weg lesen, Lampenkind.“"),
        [
            A("Card_cards", T("Let her turn a card", "Позволить ей открыть карту", "Sie eine Karte aufdecken lassen"),
              R("chain_card_one", T("She turns the first card face up.", "Она открывает первую карту.", "Sie deckt die erste Karte auf."))),
            A("Card_road", T("Politely refuse", "Вежливо отказаться", "Höflich ablehnen"), R(0)),
        ], type=RANDOM)

    s.event("chain_card_one", 0, 0, T(
        "The card shows a lantern burning at the bottom of the sea. \"You will carry light where light cannot live,\" she says. \"Another?\"",
        "На карте фонарь, горящий на дне моря. «Ты понесёшь свет туда, где свет не живёт, — говорит она. — Ещё одну?»",
        "Die Karte zeigt eine Laterne, die am Meeresgrund brennt. „Du wirst Licht tragen, wo Licht nicht leben kann“, sagt sie. „Noch eine?“"),
        [
            A("Card_cards", T("Turn another", "Открыть ещё одну", "Noch eine aufdecken"), R("chain_card_two")),
            A("Card_give", T("Thank her and go", "Поблагодарить и уйти", "Ihr danken und gehen"),
              R(0, T("She tucks the deck away. \"Wise. The second card is never kind.\"", "Она прячет колоду. «Мудро. Вторая карта всегда недобрая».",
                     "Sie steckt das Spiel weg. „Klug. Die zweite Karte ist nie freundlich.“"))),
        ], type=CHAIN)

    s.event("chain_card_two", 0, 0, T(
        "The second card is a masked woman holding a star. The fortune teller frowns. \"She will ask you to gamble. Count well.\"",
        "На второй карте женщина в маске держит звезду. Гадалка хмурится. «Она предложит тебе сыграть. Считай как следует».",
        "Die zweite Karte zeigt eine maskierte Frau, die einen Stern hält. Die Wahrsagerin runzelt die Stirn. „Sie wird dich zum Spiel bitten. Zähl gut.“"),
        [A("Card_star", T("Remember the warning", "Запомнить предупреждение", "Die Warnung behalten"),
           R(0, T("You will not forget the woman with the star.", "Ты не забудешь женщину со звездой.", "Du wirst die Frau mit dem Stern nicht vergessen."),
             stats="6;15"))],
        type=CHAIN)

    s.event("rnd_child", 0, 0, T(
        "A small boy stands crying in the fog, a wooden boat clutched to his chest. He has lost his mother.",
        "В тумане плачет маленький мальчик, прижимая к груди деревянный кораблик. Он потерял маму.",
        "Ein kleiner Junge steht weinend im Nebel, ein Holzboot an die Brust gedrückt. Er hat seine Mutter verloren."),
        [
            A("Card_lantern", T("Light his way home", "Осветить ему дорогу домой", "Ihm den Heimweg leuchten"),
              R(0, T("His mother weeps with relief and kisses your lantern. The ember seems warmer for it.",
                     "Мать плачет от облегчения и целует твой фонарь. Уголёк будто становится теплее.",
                     "Seine Mutter weint vor Erleichterung und küsst deine Laterne. Die Glut scheint davon wärmer."),
                stats="1;2*1$25;23$1;4*1")),
            A("Card_talk", T("Tell him which way to go", "Сказать ему, куда идти", "Ihm sagen, wohin er gehen soll"),
              R(0, T("He runs off into the fog. You hope you pointed the right way.", "Он убегает в туман. Остаётся надеяться, что дорога указана верно.",
                     "Er rennt in den Nebel. Du hoffst, du hast in die richtige Richtung gezeigt."))),
        ], type=RANDOM)

    s.event("rnd_thief", 0, 0, T(
        "A hand slides into your coat pocket. The thief is thin, quick and very young.",
        "Чья-то рука скользит в карман твоей куртки. Вор худой, быстрый и совсем юный.",
        "Eine Hand gleitet in deine Manteltasche. Der Dieb ist dünn, flink und sehr jung."),
        [
            A("Card_grab", T("Grab his wrist", "Схватить его за запястье", "Sein Handgelenk packen"),
              R(0, T("He twists free and bites you, but your purse stays where it is.", "Он вырывается и кусает тебя, но кошель остаётся на месте.",
                     "Er windet sich los und beißt dich, aber dein Beutel bleibt, wo er ist."),
                stats="1;1*-1")),
            A("Card_coin", T("Let him keep what he took", "Пусть оставит взятое себе", "Ihm lassen, was er genommen hat"),
              R(0, T("He stares at you, then vanishes. Later you find a coin returned in your other pocket, and a note: THANK YOU.",
                     "Он смотрит на тебя и исчезает. Позже в другом кармане ты находишь возвращённую монету и записку: «СПАСИБО».",
                     "Er starrt dich an und verschwindet. Später findest du in der anderen Tasche eine zurückgegebene Münze und einen Zettel: DANKE."),
                stats="1;4*1")),
        ], type=RANDOM)

    s.event("rnd_singer", 0, 0, T(
        "A blind singer sits by a brazier, singing the old song of the beacon keepers. When you pass, he stops. \"You smell of ember.\"",
        "Слепой певец сидит у жаровни и поёт старую песню смотрителей маяка. Когда ты проходишь мимо, он умолкает. «От тебя пахнет угольком».",
        "Ein blinder Sänger sitzt an einem Kohlebecken und singt das alte Lied der Leuchtturmhüter. Als du vorbeigehst, verstummt er. „Du riechst nach Glut.“"),
        [
            A("Card_fire", T("Sit with him by the brazier", "Посидеть с ним у жаровни", "Dich zu ihm ans Kohlebecken setzen"),
              R(0, T("He teaches you the last verse, the one in the Old Tongue.", "Он учит тебя последнему куплету, тому, что на Старом языке.",
                     "Er bringt dir die letzte Strophe bei, die in der Alten Zunge."),
                stats="6;13$1;2*1"), cond="63;21*3"),
            A("Card_coin", T("Drop a coin in his cup", "Бросить монету в его чашку", "Eine Münze in seinen Becher werfen"),
              R(0, T("\"May your light outlast the night,\" he says.", "«Пусть твой свет переживёт ночь», — говорит он.",
                     "„Möge dein Licht die Nacht überdauern“, sagt er."),
                stats="1;3*-1$1;4*1"), cond="41;3*0"),
            A("Card_road", T("Walk on in silence", "Молча пройти мимо", "Schweigend weitergehen"),
              R(0, T("His song follows you a long way into the fog.", "Его песня ещё долго провожает тебя в тумане.",
                     "Sein Lied folgt dir noch lange in den Nebel."))),
        ], type=RANDOM)

    s.event("rnd_dice", 0, 0, T(
        "Two sailors play dice on a barrel head. \"Throw with us, lamp-bearer. Double or nothing.\"",
        "Двое моряков играют в кости на крышке бочки. «Брось с нами, носящий фонарь. Вдвое или ничего».",
        "Zwei Matrosen würfeln auf einem Fassdeckel. „Würfle mit uns, Lampenträger. Doppelt oder nichts.“"),
        [
            A("Card_coin", T("Throw the dice", "Бросить кости", "Würfeln"), [
              R(0, T("Sixes! They pay up, grumbling.", "Шестёрки! Они расплачиваются, ворча.", "Sechsen! Sie zahlen murrend."),
                stats="1;3*2$10;8", cond="41;4*2"),
              R(0, T("Snake eyes. They laugh and pocket your coin.", "Две единицы. Они смеются и прячут твою монету.",
                     "Schlangenaugen. Sie lachen und stecken deine Münze ein."),
                stats="1;3*-1", cond="42;4*3")],
              cond="41;3*0"),
            A("Card_eye", T("Just watch", "Просто посмотреть", "Nur zusehen"),
              R(0, T("You notice one of them palms a die. Useful to know.", "Ты замечаешь, как один из них прячет кость в ладони. Полезно знать.",
                     "Du bemerkst, wie einer von ihnen einen Würfel in der Hand verschwinden lässt. Gut zu wissen."),
                stats="6;15")),
        ], type=RANDOM)

    s.event("rnd_cat", 0, 0, T(
        "A ship's cat with one eye follows you for a while, then sits in your path and stares at the lantern.",
        "Корабельный кот с одним глазом какое-то время идёт за тобой, потом садится поперёк дороги и смотрит на фонарь.",
        "Eine einäugige Schiffskatze folgt dir eine Weile, setzt sich dann in deinen Weg und starrt die Laterne an."),
        [
            A("Card_bread", T("Share your bread", "Поделиться хлебом", "Dein Brot teilen"),
              R(0, T("The cat eats, purrs, and leads you round a sinkhole you had not seen.", "Кот ест, мурлычет и обводит тебя вокруг провала, которого было не разглядеть.",
                     "Die Katze frisst, schnurrt und führt dich um ein Sumpfloch herum, das du nicht gesehen hattest."),
                stats="5;6$1;1*1$6;11"), cond="3;6"),
            A("Card_give", T("Stroke it", "Погладить", "Sie streicheln"),
              R(0, T("It allows this, once, then disappears into the fog.", "Он позволяет, один раз, и растворяется в тумане.",
                     "Sie lässt es einmal zu und verschwindet dann im Nebel."))),
        ], type=RANDOM)

    # ---------------------------------------------------------------- battles with the Drowned
    def battle(name, text, safe, harm):
        s.event(name, 0, 0, text, safe + harm, type=BATTLE)

    battle("bat_hand", T(
        "A pale hand rises from the water and closes around your ankle.",
        "Из воды поднимается бледная рука и смыкается на твоей лодыжке.",
        "Eine bleiche Hand hebt sich aus dem Wasser und schließt sich um deinen Knöchel."),
        [A("Card_knife", T("Touch it with the salt knife", "Коснуться её соляным ножом", "Sie mit dem Salzmesser berühren"),
           R(0, T("The hand lets go with a sigh.", "Рука разжимается со вздохом.", "Die Hand lässt mit einem Seufzer los.")), cond="3;3"),
         A("Card_lantern", T("Shine the lantern on it", "Посветить на неё фонарём", "Mit der Laterne darauf leuchten"),
           R(0, T("It shrinks from the light and sinks.", "Она отдёргивается от света и тонет.", "Sie zuckt vor dem Licht zurück und sinkt.")))],
        [A("Card_fight", T("Kick it away", "Отпихнуть её", "Sie wegtreten"),
           R(0, T("Its nails leave four cold lines on your skin.", "Её ногти оставляют на коже четыре холодные полосы.",
                  "Ihre Nägel hinterlassen vier kalte Striemen auf deiner Haut."), stats="1;1*-1"))])

    battle("bat_swarm", T(
        "A swarm of whispers surrounds you, each one saying your name in a different voice.",
        "Тебя окружает рой шёпотов, и каждый произносит твоё имя другим голосом.",
        "Ein Schwarm von Flüstern umringt dich, jedes sagt deinen Namen mit einer anderen Stimme."),
        [A("Card_book", T("Answer them in the Old Tongue", "Ответить им на Старом языке", "Ihnen in der Alten Zunge antworten"),
           R(0, T("The whispers fall silent, as if ashamed.", "Шёпот стихает, будто устыдившись.", "Das Flüstern verstummt, als schämte es sich."),
             stats="25;24"), cond="7;13"),
         A("Card_eye", T("Close your eyes and keep walking", "Закрыть глаза и идти дальше", "Die Augen schließen und weitergehen"),
           R(0, T("You walk through them. They are only voices.", "Ты проходишь сквозь них. Это всего лишь голоса.",
                  "Du gehst durch sie hindurch. Es sind nur Stimmen."), stats="25;21"))],
        [A("Card_run", T("Run", "Бежать", "Rennen"),
           R(0, T("You run straight into a bog up to your waist.", "Ты с разбегу влетаешь в трясину по пояс.",
                  "Du rennst geradewegs bis zur Hüfte in ein Moorloch."), stats="1;1*-1$1;2*-1")),
         A("Card_fight", T("Swing the lantern at them", "Замахнуться на них фонарём", "Mit der Laterne nach ihnen schlagen"),
           R(0, T("The lantern meets nothing, and the ember flickers.", "Фонарь рассекает пустоту, и уголёк вздрагивает.",
                  "Die Laterne trifft nichts, und die Glut flackert."), stats="1;2*-1"))])

    battle("bat_hound", T(
        "A drowned hound pads out of the fog, water streaming from its jaws.",
        "Из тумана выходит утонувший пёс, с его пасти струится вода.",
        "Ein ertrunkener Hund trottet aus dem Nebel, Wasser strömt aus seinem Maul."),
        [A("Card_bread", T("Throw it your bread", "Бросить ему хлеб", "Ihm dein Brot zuwerfen"),
           R(0, T("It sniffs the bread, forgets you, and lies down.", "Он нюхает хлеб, забывает о тебе и ложится.",
                  "Er beschnuppert das Brot, vergisst dich und legt sich hin."), stats="5;6"), cond="3;6"),
         A("Card_give", T("Stand still and let it sniff you", "Замереть и дать себя обнюхать", "Stillhalten und dich beschnuppern lassen"),
           R(0, T("It decides you smell like home, and wanders off.", "Он решает, что ты пахнешь домом, и уходит.",
                  "Er findet, dass du nach Zuhause riechst, und trollt sich.")))],
        [A("Card_fight", T("Fight it off", "Отбиться от него", "Ihn abwehren"),
           R(0, T("Its teeth are cold as ice.", "Его зубы холодны, как лёд.", "Seine Zähne sind kalt wie Eis."), stats="1;1*-2"))])

    battle("bat_tide", T(
        "The tide pulls at your legs like a hundred hands, dragging you toward the deep channel.",
        "Прилив тянет тебя за ноги, будто сотня рук, волоча к глубокому руслу.",
        "Die Flut zerrt an deinen Beinen wie hundert Hände und zieht dich zur tiefen Rinne."),
        [A("Card_rope", T("Grab the reed rope", "Схватиться за тростниковую верёвку", "Nach dem Schilfseil greifen"),
           R(0, T("You haul yourself out, hand over hand.", "Ты вытягиваешь себя, перехватывая руками.", "Du ziehst dich Hand über Hand heraus.")),
           cond="3;5#7;14"),
         A("Card_oar", T("Swim with the current, not against it", "Плыть по течению, а не против", "Mit der Strömung schwimmen, nicht gegen sie"),
           R(0, T("The current carries you to a sandbar. Hesk taught you that.", "Течение выносит тебя на отмель. Этому научил Хеск.",
                  "Die Strömung trägt dich zu einer Sandbank. Das hat dir Hesk beigebracht.")), cond="7;12")],
        [A("Card_fight", T("Fight the water", "Бороться с водой", "Gegen das Wasser kämpfen"),
           R(0, T("You win, barely, and the ember is soaked.", "Ты побеждаешь, едва-едва, и уголёк промок.", "Du gewinnst knapp, und die Glut ist durchnässt."),
             stats="1;1*-1$1;2*-1")),
         A("Card_sea", T("Let go of the lantern to swim", "Отпустить фонарь, чтобы плыть", "Die Laterne loslassen, um zu schwimmen"),
           R(0, T("You catch it again as it sinks, but the water has been at the ember.", "Ты ловишь его, когда он уже тонет, но вода добралась до уголька.",
                  "Du fängst sie wieder, als sie sinkt, doch das Wasser war an der Glut."), stats="1;2*-2"))])

    battle("bat_sailor", T(
        "A drowned sailor with a boat hook steps into your path. \"Light,\" he croaks. \"Give me light.\"",
        "На пути встаёт утонувший моряк с багром. «Свет, — хрипит он. — Дай мне свет».",
        "Ein ertrunkener Matrose mit einem Bootshaken tritt dir in den Weg. „Licht“, krächzt er. „Gib mir Licht.“"),
        [A("Card_candle", T("Give him a candle flame", "Дать ему огонёк свечи", "Ihm eine Kerzenflamme geben"),
           R(0, T("He cups the flame in his wet hands and walks into the sea with it, smiling.", "Он прикрывает огонёк мокрыми ладонями и с улыбкой уходит с ним в море.",
                  "Er birgt die Flamme in seinen nassen Händen und geht lächelnd damit ins Meer."), stats="1;4*1")),
         A("Card_eye", T("See the path he hides", "Разглядеть тропу, которую он скрывает", "Den Pfad sehen, den er verdeckt"),
           R(0, T("Your fog-sight shows a way around him.", "Взгляд сквозь туман показывает обходной путь.", "Deine Nebelsicht zeigt dir einen Weg um ihn herum.")),
           cond="7;11")],
        [A("Card_fight", T("Strike first", "Ударить первым", "Zuerst zuschlagen"),
           R(0, T("His hook catches your arm before he falls.", "Прежде чем упасть, он цепляет тебя багром за руку.",
                  "Sein Haken erwischt deinen Arm, bevor er fällt."), stats="1;1*-1")),
         A("Card_lantern", T("Give him some of your ember", "Отдать ему часть своего уголька", "Ihm etwas von deiner Glut geben"),
           R(0, T("The ember shrinks, and the sailor sighs with a warmth he has not felt in years.",
                  "Уголёк уменьшается, а моряк вздыхает от тепла, которого не чувствовал много лет.",
                  "Die Glut schrumpft, und der Matrose seufzt vor einer Wärme, die er seit Jahren nicht gespürt hat."),
             stats="1;2*-1$25;23"))])

    battle("bat_mason", T(
        "A drowned quarryman swings a hammer at the stone beside your head, again and again, as if you were a wall.",
        "Утонувший каменотёс снова и снова бьёт молотом в камень рядом с твоей головой, будто ты стена.",
        "Ein ertrunkener Steinbrecher schlägt mit dem Hammer immer wieder neben deinem Kopf auf den Stein, als wärst du eine Mauer."),
        [A("Card_horn", T("Sound the quarry horn", "Протрубить в рог каменоломни", "Das Steinbruchhorn blasen"),
           R(0, T("Work's over. He lowers the hammer and shuffles home.", "Работа окончена. Он опускает молот и плетётся домой.",
                  "Feierabend. Er senkt den Hammer und schlurft heim.")), cond="3;9"),
         A("Card_run", T("Duck under his arm", "Поднырнуть под его руку", "Unter seinem Arm durchtauchen"),
           R(0, T("You are past him before the next blow falls.", "Ты проскальзываешь мимо прежде, чем упадёт следующий удар.",
                  "Du bist an ihm vorbei, bevor der nächste Schlag fällt.")), cond="7;14")],
        [A("Card_fight", T("Wrestle the hammer away", "Вырвать у него молот", "Ihm den Hammer entreißen"),
           R(0, T("The hammer is heavier than any living man could swing.", "Молот тяжелее, чем мог бы поднять живой человек.",
                  "Der Hammer ist schwerer, als ein lebender Mensch ihn schwingen könnte."), stats="1;1*-2")),
         A("Card_eye", T("Stand and wait for him to stop", "Стоять и ждать, пока он остановится", "Stehen bleiben und warten, bis er aufhört"),
           R(0, T("He does not stop. Chips of stone cut your face.", "Он не останавливается. Осколки камня режут тебе лицо.",
                  "Er hört nicht auf. Steinsplitter schneiden dir ins Gesicht."), stats="1;1*-1"))])

    battle("bat_bells", T(
        "Drowned bells ring under the ground. Every stroke pulls a little warmth out of your lantern.",
        "Под землёй звонят утонувшие колокола. Каждый удар вытягивает из фонаря немного тепла.",
        "Ertrunkene Glocken läuten unter der Erde. Jeder Schlag zieht ein wenig Wärme aus deiner Laterne."),
        [A("Card_shawl", T("Wrap the lantern in the widow's shawl", "Укутать фонарь шалью вдовы", "Die Laterne in das Tuch der Witwe hüllen"),
           R(0, T("Inside the wool, the ember keeps its heat.", "Под шерстью уголёк сохраняет жар.", "In der Wolle behält die Glut ihre Wärme.")), cond="3;7"),
         A("Card_candle", T("Sing the beacon keepers' song over the bells", "Петь песню смотрителей поверх колоколов",
                            "Das Lied der Leuchtturmhüter über die Glocken singen"),
           R(0, T("The bells falter and fall out of time.", "Колокола сбиваются и теряют ритм.", "Die Glocken geraten ins Stocken und aus dem Takt.")))],
        [A("Card_run", T("Cover your ears and run", "Зажать уши и бежать", "Dir die Ohren zuhalten und rennen"),
           R(0, T("You cannot outrun a sound that lives under your feet.", "От звука, живущего под ногами, не убежишь.",
                  "Einem Klang, der unter deinen Füßen lebt, läufst du nicht davon."), stats="1;2*-1"))])

    battle("bat_mirror", T(
        "A drowned figure wearing your own face rises from a pool and reaches for the lantern.",
        "Из лужи поднимается утопленник с твоим собственным лицом и тянется к фонарю.",
        "Eine ertrunkene Gestalt mit deinem eigenen Gesicht steigt aus einer Pfütze und greift nach der Laterne."),
        [A("Card_talk", T("Tell it who you are", "Сказать ему, кто ты", "Ihr sagen, wer du bist"),
           R(0, T("\"I am the one who carries the ember.\" It cannot say the same, and falls apart into water.",
                  "«Я тот, кто несёт уголёк». Оно не может сказать того же и рассыпается водой.",
                  "„Ich bin es, der die Glut trägt.“ Sie kann das nicht sagen und zerfällt zu Wasser.")))],
        [A("Card_fight", T("Fight your reflection", "Сразиться со своим отражением", "Gegen dein Spiegelbild kämpfen"),
           R(0, T("It fights exactly as well as you do.", "Оно дерётся ровно так же хорошо, как ты.", "Sie kämpft genau so gut wie du."), stats="1;1*-2")),
         A("Card_lantern", T("Hand it the lantern to see what happens", "Отдать ему фонарь и посмотреть, что будет",
                             "Ihr die Laterne geben und sehen, was passiert"),
           R(0, T("It drinks from the ember before you snatch the lantern back.", "Оно отпивает от уголька, прежде чем ты выхватываешь фонарь обратно.",
                  "Sie trinkt von der Glut, bevor du die Laterne zurückreißt."), stats="1;2*-2"))])

    # ---------------------------------------------------------------- road events, the marsh
    # A road event interrupts a walk on the travel map; every way out of it opens the map again
    # so the walk resumes.
    def road(name, loc, pool, text, answers, fx=(1,)):
        for a in answers:
            for r in a.results:
                r.stats = r.stats + "$14" if r.stats else "14"
        s.event(name, loc, 0, text, answers, type=pool, fx=list(fx))

    road("road_boardwalk", 11, ROAD_MARSH, T(
        "A rotten plank snaps under your foot and the black water beneath gurgles hungrily.",
        "Гнилая доска ломается под ногой, и чёрная вода внизу голодно булькает.",
        "Eine morsche Planke bricht unter deinem Fuß, und das schwarze Wasser darunter gluckst hungrig."),
        [A("Card_rope", T("Catch yourself on the rail", "Ухватиться за перила", "Dich am Geländer fangen"),
           R(0, T("Your arm aches, but you are dry.", "Рука ноет, зато ты сухой.", "Dein Arm schmerzt, aber du bist trocken."), stats="9;6$6;11")),
         A("Card_eye", T("Look where the fog is thinnest", "Искать, где туман тоньше", "Schauen, wo der Nebel am dünnsten ist"),
           R(0, T("You find solid planks and learn to see them.", "Ты находишь крепкие доски и учишься их различать.",
                  "Du findest feste Planken und lernst, sie zu erkennen."), stats="6;11"))])

    road("road_wisp", 11, ROAD_MARSH, T(
        "A green light bobs off the path, just like a lantern. It beckons.",
        "Зелёный огонёк покачивается в стороне от тропы, точь-в-точь как фонарь. Он манит.",
        "Ein grünes Licht tanzt abseits des Weges, genau wie eine Laterne. Es winkt."),
        [A("Card_road", T("Stay on the boardwalk", "Остаться на мостках", "Auf dem Bohlenweg bleiben"),
           R(0, T("The light sulks and goes out.", "Огонёк обиженно гаснет.", "Das Licht schmollt und erlischt."), stats="9;6")),
         A("Card_fog", T("Follow it a little way", "Пройти за ним немного", "Ihm ein Stück folgen"),
           R(0, T("Knee-deep in mud, you find a drowned purse. The light laughs and vanishes.", "По колено в грязи ты находишь утонувший кошель. Огонёк смеётся и исчезает.",
                  "Knietief im Schlamm findest du einen versunkenen Geldbeutel. Das Licht lacht und verschwindet."),
             stats="1;3*1$1;1*-1$25;21"))])

    road("road_smugglers", 11, ROAD_MARSH, T(
        "Salt smugglers crouch around a shuttered lamp. \"Seen nothing,\" says the leader. \"Have you?\"",
        "Соляные контрабандисты сидят на корточках вокруг прикрытой лампы. «Ничего не видели, — говорит главарь. — А ты?»",
        "Salzschmuggler hocken um eine abgeblendete Lampe. „Nichts gesehen“, sagt der Anführer. „Du etwa?“"),
        [A("Card_eye", T("\"Nothing at all\"", "«Совсем ничего»", "„Gar nichts“"),
           R(0, T("He tosses you a coin for your poor eyesight.", "Он бросает тебе монету за плохое зрение.", "Er wirft dir eine Münze für dein schlechtes Augenlicht zu."),
             stats="1;3*1$9;6")),
         A("Card_talk", T("Warn them the Drowned are walking tonight", "Предупредить, что этой ночью бродят утопленники",
                          "Sie warnen, dass die Ertrunkenen heute Nacht umgehen"),
           R(0, T("They douse the lamp and scatter. One of them presses bread into your hand as he runs.",
                  "Они гасят лампу и разбегаются. Один на бегу суёт тебе в руку хлеб.",
                  "Sie löschen die Lampe und zerstreuen sich. Einer drückt dir im Laufen Brot in die Hand."),
             stats="2;6$1;4*1"))])

    road("road_heron", 11, ROAD_MARSH, T(
        "A grey heron stands in the reeds, perfectly still, watching your lantern. Herons, they say, carry the souls of drowned fishermen.",
        "Серая цапля неподвижно стоит в тростнике и смотрит на фонарь. Говорят, цапли носят души утонувших рыбаков.",
        "Ein Graureiher steht reglos im Schilf und beobachtet deine Laterne. Reiher, sagt man, tragen die Seelen ertrunkener Fischer."),
        [A("Card_give", T("Bow to it", "Поклониться ей", "Dich vor ihm verbeugen"),
           R(0, T("It bows back, slow and solemn, and flies toward the sea.", "Она отвечает медленным торжественным поклоном и улетает к морю.",
                  "Er verbeugt sich langsam und feierlich zurück und fliegt zum Meer."), stats="25;24$9;6")),
         A("Card_road", T("Walk on quietly", "Тихо пройти мимо", "Leise weitergehen"), R(0))])

    road("road_sinking", 11, ROAD_MARSH, T(
        "The path ends in a pool that was not there yesterday. Something bubbles in its middle.",
        "Тропа обрывается у заводи, которой вчера здесь не было. В её середине что-то пузырится.",
        "Der Pfad endet an einem Tümpel, der gestern noch nicht da war. In seiner Mitte blubbert etwas."),
        [A("Card_sea", T("Wade across, feeling for the bottom", "Перейти вброд, нащупывая дно", "Hindurchwaten und nach dem Grund tasten"),
           R(0, T("The bottom holds. Mostly.", "Дно держит. В основном.", "Der Grund hält. Meistens."), stats="1;1*-1$9;6")),
         A("Card_eye", T("Go round by the reeds", "Обойти по тростнику", "Am Schilf entlang herumgehen"), [
           R(0, T("Your fog-sight finds a dry way round in minutes.", "Взгляд сквозь туман за минуты находит сухой обход.",
                  "Deine Nebelsicht findet in Minuten einen trockenen Umweg."), cond="7;11"),
           R(0, T("It takes an hour, and the ember grows cold in the damp.", "Это занимает час, и уголёк стынет в сырости.",
                  "Es dauert eine Stunde, und die Glut kühlt in der Feuchte ab."), stats="1;2*-1", cond="8;11")]),
         ])

    road("road_lost_boots", 11, ROAD_MARSH, T(
        "A pair of boots stands neatly on the boardwalk, full of seawater, as if their owner had simply stepped out of them into the marsh.",
        "На мостках аккуратно стоят сапоги, полные морской воды, словно хозяин просто шагнул из них в болото.",
        "Ein Paar Stiefel steht ordentlich auf dem Bohlenweg, voller Meerwasser, als wäre ihr Besitzer einfach aus ihnen in den Sumpf getreten."),
        [A("Card_candle", T("Say a word for their owner", "Сказать слово за их хозяина", "Ein Wort für ihren Besitzer sprechen"),
           R(0, T("The fog around you loosens, a little.", "Туман вокруг чуть отпускает.", "Der Nebel um dich lockert sich ein wenig."), stats="19;21$9;6")),
         A("Card_road", T("Step over them", "Перешагнуть через них", "Über sie hinwegsteigen"), R(0, stats="25;21"))])

    road("road_gulls", 11, ROAD_MARSH, T(
        "Gulls wheel overhead in silence, hundreds of them, all flying inland away from the sea.",
        "Над головой молча кружат чайки, сотни их, и все летят вглубь суши, прочь от моря.",
        "Möwen kreisen lautlos über dir, Hunderte, alle fliegen landeinwärts, weg vom Meer."),
        [A("Card_eye", T("Watch which way they avoid", "Заметить, какое место они облетают", "Beobachten, welchen Weg sie meiden"),
           R(0, T("They swerve around one patch of fog. You do too.", "Они облетают один клок тумана. Ты тоже его обходишь.",
                  "Sie machen einen Bogen um einen Nebelfleck. Du auch."), stats="6;11$9;6")),
         A("Card_road", T("Hurry on", "Поспешить дальше", "Weitereilen"), R(0))])

    # ---------------------------------------------------------------- road events, the heights
    road("road_rockfall", 12, ROAD_HEIGHTS, T(
        "Stones rattle down the slope above you, first a few, then a roar.",
        "Сверху по склону сыплются камни, сначала несколько, потом с грохотом.",
        "Steine prasseln den Hang über dir herab, erst wenige, dann ein Tosen."),
        [A("Card_run", T("Sprint for the overhang", "Рвануть под навес скалы", "Zum Felsüberhang sprinten"),
           R(0, T("You make it, just. The road behind you is gone.", "Ты успеваешь, едва-едва. Дороги позади больше нет.",
                  "Du schaffst es gerade noch. Der Weg hinter dir ist verschwunden."), stats="9;6")),
         A("Card_fight", T("Shield the lantern and take the blows", "Прикрыть фонарь и принять удары", "Die Laterne schützen und die Schläge hinnehmen"),
           R(0, T("Bruised all over, but the ember is safe.", "Весь в синяках, но уголёк цел.", "Überall blaue Flecken, aber die Glut ist sicher."),
             stats="1;1*-2$9;6"))], fx=(2,))

    road("road_goat", 12, ROAD_HEIGHTS, T(
        "A black goat watches you from a ledge, chewing. It seems to know the way.",
        "С уступа, жуя, на тебя смотрит чёрный козёл. Кажется, он знает дорогу.",
        "Eine schwarze Ziege sieht dir kauend von einem Felsvorsprung aus zu. Sie scheint den Weg zu kennen."),
        [A("Card_road", T("Follow the goat", "Пойти за козлом", "Der Ziege folgen"),
           R(0, T("A shortcut, steep and narrow, but you save an hour of storm.", "Короткий путь, крутой и узкий, но ты экономишь час бури.",
                  "Eine Abkürzung, steil und schmal, doch du sparst eine Stunde Sturm."), stats="6;14$9;6")),
         A("Card_bread", T("Offer it bread", "Предложить ему хлеба", "Ihr Brot anbieten"),
           R(0, T("It eats the bread and the loaf's cloth, then butts you, fondly.", "Он съедает хлеб вместе с тряпицей и ласково бодает тебя.",
                  "Sie frisst das Brot samt Tuch und stupst dich dann liebevoll an."), stats="5;6$1;4*1"), cond="3;6")], fx=(2,))

    road("road_shepherd", 12, ROAD_HEIGHTS, T(
        "A shepherd lies under a rock with a broken leg, his dog licking his face.",
        "Под скалой лежит пастух со сломанной ногой, собака лижет ему лицо.",
        "Ein Hirte liegt mit gebrochenem Bein unter einem Felsen, sein Hund leckt ihm das Gesicht."),
        [A("Card_give", T("Set the bone as Abeline taught you", "Вправить кость, как учила Абелина", "Den Knochen richten, wie Abeline es dich lehrte"),
           R(0, T("He bites down on his cap and does not scream. \"Bless your hands.\"", "Он закусывает шапку и не кричит. «Благослови твои руки».",
                  "Er beißt in seine Mütze und schreit nicht. „Gesegnet seien deine Hände.“"),
             stats="1;4*2$25;23$9;6"), cond="7;16"),
         A("Card_fire", T("Leave him your fire and go for help", "Оставить ему огонь и пойти за помощью", "Ihm dein Feuer lassen und Hilfe holen"),
           R(0, T("You light a fire from your ember. It costs the ember dearly.", "Ты разжигаешь ему костёр от своего уголька. Угольку это дорого обходится.",
                  "Du entzündest ihm ein Feuer an deiner Glut. Das kostet die Glut viel."),
             stats="1;2*-1$1;4*1")),
         A("Card_road", T("Pass by", "Пройти мимо", "Vorbeigehen"), R(0, stats="1;4*-1"))], fx=(2,))

    road("road_lightning", 12, ROAD_HEIGHTS, T(
        "Lightning strikes the crag beside you. For a heartbeat the whole world is white, and your lantern hums.",
        "Молния бьёт в скалу рядом с тобой. На миг весь мир становится белым, и фонарь гудит.",
        "Ein Blitz schlägt in den Felsen neben dir. Einen Herzschlag lang ist die ganze Welt weiß, und deine Laterne summt."),
        [A("Card_flame", T("Hold the lantern up to the sky", "Поднять фонарь к небу", "Die Laterne zum Himmel halten"),
           R(0, T("The ember drinks the lightning and blazes up.", "Уголёк пьёт молнию и вспыхивает.", "Die Glut trinkt den Blitz und lodert auf."),
             stats="1;2*2$1;1*-1$10;4$9;6")),
         A("Card_run", T("Throw yourself flat", "Броситься ничком", "Dich flach hinwerfen"), R(0, stats="9;6"))], fx=(2,))

    road("road_cairn", 12, ROAD_HEIGHTS, T(
        "A tall cairn marks the pass. Travellers leave a stone for luck, and sometimes take one.",
        "Высокий каменный курган отмечает перевал. Путники оставляют на удачу камень, а порой и берут.",
        "Ein hoher Steinmann markiert den Pass. Reisende legen einen Stein für das Glück ab, und manchmal nehmen sie einen."),
        [A("Card_give", T("Add a stone", "Положить камень", "Einen Stein dazulegen"),
           R(0, T("The cairn is a little taller, and so, somehow, are you.", "Курган стал чуть выше — и в тебе, кажется, что-то выросло вместе с ним.",
                  "Der Steinmann ist ein wenig höher, und irgendwie du auch."), stats="1;4*1$9;6")),
         A("Card_hand", T("Take a stone", "Взять камень", "Einen Stein nehmen"),
           R(0, T("Under the stone lies a coin someone left long ago.", "Под камнем лежит монета, оставленная кем-то давным-давно.",
                  "Unter dem Stein liegt eine Münze, die jemand vor langer Zeit hinterlassen hat."), stats="1;3*1$1;4*-1"))], fx=(2,))

    road("road_hail", 12, ROAD_HEIGHTS, T(
        "Hail the size of pigeon eggs comes down without warning.",
        "Без предупреждения обрушивается град размером с голубиное яйцо.",
        "Hagel so groß wie Taubeneier prasselt ohne Vorwarnung herab."),
        [A("Card_shawl", T("Pull the widow's shawl over your head", "Натянуть на голову шаль вдовы", "Das Tuch der Witwe über den Kopf ziehen"),
           R(0, T("The thick wool takes the worst of it.", "Толстая шерсть принимает на себя худшее.", "Die dicke Wolle fängt das Schlimmste ab."), stats="9;6"),
           cond="3;7"),
         A("Card_run", T("Run for shelter", "Бежать в укрытие", "Zu einem Unterstand rennen"),
           R(0, T("You reach a shepherd's hut, battered and shaking.", "Ты добираешься до пастушьей хижины: тело в синяках, зубы стучат.",
                  "Du erreichst eine Hirtenhütte, zerschlagen und zitternd."), stats="1;1*-1$9;6"))], fx=(2,))

    road("road_wolves", 12, ROAD_HEIGHTS, T(
        "Eyes shine in the dark beyond the road: wolves, following the warmth of your lantern.",
        "За дорогой во тьме светятся глаза: волки идут на тепло твоего фонаря.",
        "Jenseits des Weges leuchten Augen im Dunkeln: Wölfe, die der Wärme deiner Laterne folgen."),
        [A("Card_lantern", T("Open the lantern's shutter wide", "Широко открыть заслонку фонаря", "Die Klappe der Laterne weit öffnen"),
           R(0, T("The light drives them back, and costs you warmth.", "Свет отгоняет их, но стоит тебе тепла.", "Das Licht treibt sie zurück und kostet dich Wärme."),
             stats="1;2*-1$9;6")),
         A("Card_horn", T("Blow the bone horn", "Протрубить в костяной рог", "Ins Knochenhorn blasen"),
           R(0, T("They have heard quarrymen before. They leave.", "Им уже доводилось слышать каменотёсов. Они уходят.",
                  "Sie haben schon Steinbrecher gehört. Sie ziehen ab."), stats="9;6"), cond="3;9"),
         A("Card_road", T("Walk on and hope", "Идти дальше и надеяться", "Weitergehen und hoffen"),
           R(0, T("One of them darts in and bites before the pack melts away.", "Один бросается и кусает, прежде чем стая растворяется.",
                  "Einer springt heran und beißt, bevor das Rudel verschwindet."), stats="1;1*-1"))], fx=(2,))
