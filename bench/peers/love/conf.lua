-- The same window as quillmark --windowed: 1280x720, the scene drawn at 1920x1080 and scaled down.
function love.conf(t)
  t.identity = "quillmark-startup-peer"
  t.window.title = "startup peer (LOVE)"
  t.window.width = 1280
  t.window.height = 720
  t.window.vsync = 1
  t.console = false
end
