-- A minimal card scene for bench/startup.sh: a 1920x1080 background picture, three card shapes
-- with labels and a line of text. It quits after its second frame and says so on stdout, so the
-- script can tell that it really drew.
--
-- The picture comes from outside the game folder (first argument, or BENCH_BACKGROUND), so it is
-- read with io and handed over as file data: love.filesystem only sees the game's own folder.

local background, font, small
local frames = 0
-- bench/idle.sh keeps the scene running (BENCH_FRAMES=0) at a capped rate (BENCH_FPS); by
-- default it quits after its second frame and draws as fast as the display lets it.
local quitAfter = tonumber(os.getenv("BENCH_FRAMES") or "2")
local fps = tonumber(os.getenv("BENCH_FPS") or "0")
local nextFrame

local function readFile(path)
  local f, err = io.open(path, "rb")
  if not f then error("cannot open background " .. tostring(path) .. ": " .. tostring(err)) end
  local data = f:read("*a")
  f:close()
  return data
end

function love.load(args)
  local path = args[1] or os.getenv("BENCH_BACKGROUND")
  if not path then error("no background picture: pass its path or set BENCH_BACKGROUND") end
  local data = love.filesystem.newFileData(readFile(path), "background.png")
  background = love.graphics.newImage(love.image.newImageData(data))
  font = love.graphics.newFont(40)
  small = love.graphics.newFont(28)
end

local cards = { "Wait", "Sail out", "Ask the keeper" }

function love.update(dt)
  if fps <= 0 then return end
  local now = love.timer.getTime()
  nextFrame = math.max((nextFrame or now) + 1 / fps, now)
  love.timer.sleep(nextFrame - now)
end

function love.draw()
  love.graphics.push()
  love.graphics.scale(love.graphics.getWidth() / 1920, love.graphics.getHeight() / 1080)
  love.graphics.setColor(1, 1, 1)
  love.graphics.draw(background, 0, 0, 0, 1920 / background:getWidth(), 1080 / background:getHeight())
  for i, label in ipairs(cards) do
    local x = 360 + (i - 1) * 440
    love.graphics.setColor(0.95, 0.9, 0.8)
    love.graphics.rectangle("fill", x, 560, 320, 440, 24, 24)
    love.graphics.setColor(0.2, 0.15, 0.1)
    love.graphics.rectangle("line", x, 560, 320, 440, 24, 24)
    love.graphics.setFont(small)
    love.graphics.printf(label, x, 760, 320, "center")
  end
  love.graphics.setColor(1, 1, 1)
  love.graphics.setFont(font)
  love.graphics.printf("The lighthouse has been dark for three nights.", 0, 420, 1920, "center")
  love.graphics.pop()

  frames = frames + 1
  if frames == quitAfter then
    -- The quit event is handled at the start of the next frame, after this one is shown.
    print("frame 2")
    io.stdout:flush()
    love.event.quit(0)
  end
end
