-- The vehicles' side of the client world: which groups of the giant robots show in each phase,
-- and the fusion, where the zords arrive one by one and their robot parts appear.
local Flota = {}

local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent
local Config = require(Compartido:WaitForChild("Config"))

local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Animador = opcional(Cliente, "Animador")
local Efectos = opcional(Cliente, "Efectos")

local partida = RS:WaitForChild("Partida")
local carpetaRobots = workspace:WaitForChild("Robots")

local carpeta = workspace:FindFirstChild("Flota")
if carpeta == nil then
	carpeta = Instance.new("Folder")
	carpeta.Name = "Flota"
	carpeta.Parent = workspace
end

local FUSION_DURA = Config.Fases.fusion.dura
local VUELO = 1.3 -- seconds a zord flies to its place before it docks

local faseRobots = nil -- the phase `robots` last applied
local llegados = {} -- side → group index → docked in this fusion
local destellos = {} -- { parte, vida, total }

local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local function formatoDe(bando)
	local r = carpetaRobots:FindFirstChild(Config.Equipos[bando].id)
	local f = r and r:GetAttribute("Formato") or partida:GetAttribute("Formato")
	return if Config.Formatos[f] then f else 4
end

local function todos(visible)
	for bando = 1, 2 do
		for _, rol in Config.Roles do
			llamar(Animador, "mostrar", bando, rol.id, visible)
		end
	end
end

-- The order in which group `i` of `n` docks, the robot built from the bottom up: with two the
-- lower zord (group 1: legs and hip) comes first; otherwise group 2 (the legs) comes first, group
-- 1 (the torso) second and the rest in their order.
function Flota.turno(i, n)
	if n == 2 then
		return i - 1
	elseif i == 2 then
		return 0
	elseif i == 1 then
		return 1
	end
	return i - 1
end

-- Seconds after the fusion starts at which group `i` of `n` docks.
function Flota.llegada(i, n)
	local espacio = math.min(1.5, 4.7 / (n - 1))
	return 0.9 + Flota.turno(i, n) * espacio + VUELO
end

local function destello(lugar, diametro, color)
	local p = Instance.new("Part")
	p.Name = "Destello"
	p.Shape = Enum.PartType.Ball
	p.Size = Vector3.new(diametro, diametro, diametro)
	p.CFrame = CFrame.new(lugar)
	p.Color = color
	p.Material = Enum.Material.Neon
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	p.Parent = carpeta
	table.insert(destellos, { parte = p, vida = 0.5, total = 0.5 })
end

local function apagarDestellos(dt)
	local quedan = {}
	for _, d in destellos do
		d.vida -= dt
		if d.vida <= 0 then
			d.parte:Destroy()
		else
			d.parte.Transparency = 1 - d.vida / d.total
			table.insert(quedan, d)
		end
	end
	destellos = quedan
end

-- Which robot groups show for the phase: in "fusion" they wake hidden and the fusion shows them
-- group by group; in "tanques" and "zords" they sleep hidden; otherwise everything shows.
function Flota.robots(fase)
	if fase == faseRobots then
		return
	end
	faseRobots = fase
	if fase == "fusion" then
		llegados = { {}, {} }
		llamar(Animador, "dormir", false)
		todos(false)
	elseif fase == "tanques" or fase == "zords" then
		llamar(Animador, "dormir", true)
		todos(false)
	else
		llamar(Animador, "dormir", false)
		todos(true)
	end
end

-- During "fusion": docks every group whose time has come.
function Flota.fusionar(dt)
	apagarDestellos(dt)
	local hasta = partida:GetAttribute("Hasta")
	if type(hasta) ~= "number" then
		return
	end
	local t = workspace:GetServerTimeNow() - (hasta - FUSION_DURA)
	for bando = 1, 2 do
		local grupos = Config.Formatos[formatoDe(bando)].zords
		llegados[bando] = llegados[bando] or {}
		for i, roles in grupos do
			if not llegados[bando][i] and t >= Flota.llegada(i, #grupos) then
				llegados[bando][i] = true
				for _, rol in roles do
					llamar(Animador, "mostrar", bando, rol, true)
				end
				local donde = llamar(Animador, "parte", bando, roles[1])
				if donde then
					destello(donde.Position, 60, Config.RolPorId[roles[1]].tono)
				end
				if Efectos ~= nil then
					Efectos.temblor = math.max(Efectos.temblor or 0, 0.5)
				end
			end
		end
	end
end

-- Every frame outside the fusion: the flashes fade.
function Flota.actualizar(dt)
	apagarDestellos(dt)
end

return Flota
