extends Node2D
# A minimal card scene for bench/startup.sh: a 1920x1080 background picture, three card shapes
# with labels and a line of text. It quits after its second drawn frame and says so on stdout, so
# the script can tell that it really drew.
#
# The picture is read at run time with Image.load(): load() would need an imported copy of it in
# the project. Its path is the first user argument or BENCH_BACKGROUND.

var frames = 0

func _ready():
	var path = OS.get_environment("BENCH_BACKGROUND")
	var args = OS.get_cmdline_args()
	if args.size() > 0 and args[0].ends_with(".png"):
		path = args[0]
	var image = Image.new()
	if path == "" or image.load(path) != OK:
		printerr("cannot load background picture: '%s'" % path)
		get_tree().quit(1)
		return
	var texture = ImageTexture.new()
	texture.create_from_image(image)
	var background = TextureRect.new()
	background.texture = texture
	background.expand = true
	background.rect_size = Vector2(1920, 1080)
	add_child(background)

	var labels = ["Wait", "Sail out", "Ask the keeper"]
	for i in range(labels.size()):
		var card = ColorRect.new()
		card.color = Color(0.95, 0.9, 0.8)
		card.rect_position = Vector2(360 + i * 440, 560)
		card.rect_size = Vector2(320, 440)
		add_child(card)
		var label = centred_label(labels[i], Vector2.ZERO, card.rect_size, 2)
		label.add_color_override("font_color", Color(0.2, 0.15, 0.1))
		card.add_child(label)
	add_child(centred_label("The lighthouse has been dark for three nights.", Vector2(0, 420), Vector2(1920, 60), 3))
	OS.center_window()

	VisualServer.connect("frame_post_draw", self, "_on_frame_drawn")

# The default theme's font is small and there is no other without an imported font file, so the
# labels are scaled up.
func centred_label(text, position, size, scale):
	var label = Label.new()
	label.text = text
	label.align = Label.ALIGN_CENTER
	label.valign = Label.VALIGN_CENTER
	label.rect_position = position
	label.rect_size = size / scale
	label.rect_scale = Vector2(scale, scale)
	return label

func _on_frame_drawn():
	frames += 1
	if frames == 2:
		print("frame 2")
		get_tree().quit(0)
