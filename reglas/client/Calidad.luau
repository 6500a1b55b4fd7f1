-- The rules' own detail level: 3 high, 2 medium, 1 low. After a grace at start the frame rate
-- is measured over windows of a few seconds; a slow window lowers the level by one and tells
-- every listener at once. The level never rises again.
local Calidad = {}

local UIS = game:GetService("UserInputService")
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Piezas = require(Compartido:WaitForChild("Piezas"))

local GRACIA_INICIO = 8 -- seconds before the first window
local GRACIA = 4 -- seconds after a drop
local VENTANA = 4 -- seconds per measuring window
local MINIMO = 38 -- frames per second below which the level drops

-- Touch devices without a keyboard start at medium.
Calidad.nivel = if UIS.TouchEnabled and not UIS.KeyboardEnabled then 2 else 3

local oyentes = {}
local gracia = GRACIA_INICIO
local tiempo, cuadros = 0, 0

-- `f(nivel)` is called whenever the level drops.
function Calidad.alCambiar(f)
	table.insert(oyentes, f)
end

local function bajar()
	Calidad.nivel -= 1
	if Calidad.nivel <= 1 then
		Piezas.simple = true
	end
	for _, f in oyentes do
		f(Calidad.nivel)
	end
end

-- Every rendered frame, with its duration.
function Calidad.medir(dt)
	if type(dt) ~= "number" or not (dt >= 0) then
		return
	end
	if gracia > 0 then
		gracia -= dt
		return
	end
	tiempo += dt
	cuadros += 1
	if tiempo < VENTANA then
		return
	end
	local porSegundo = cuadros / tiempo
	tiempo, cuadros = 0, 0
	if porSegundo < MINIMO and Calidad.nivel > 1 then
		gracia = GRACIA
		bajar()
	end
end

return Calidad
