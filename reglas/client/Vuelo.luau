-- The ship's sight: mouse, touch drag and right stick turn it (yaw wraps, pitch is clamped);
-- while it is active the mouse is locked to the centre and hidden. The point under the screen
-- centre is where the ship's shots and barrels go. The server turns the ship toward the sight
-- sent with "mover"; this module only keeps it.
local Vuelo = {}

local RS = game:GetService("ReplicatedStorage")
local UIS = game:GetService("UserInputService")
local Compartido = RS:WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Zonas = require(Compartido:WaitForChild("Zonas"))

local pi, clamp, atan2, asin, sin = math.pi, math.clamp, math.atan2, math.asin, math.sin

local RATON = 0.0032 -- rad per mouse pixel
local TACTIL = 0.007 -- rad per pixel of a touch drag
local PALANCA = 2.4 -- rad per second at full right stick
local MUERTA = 0.03 -- squared stick length ignored
local DELANTE = 36 -- the aiming ray starts this far ahead of the camera
local CERCA_VEHICULO = 11 -- a rival vehicle this near the ray is aimed at
local INCLINA = Config.Caza.Inclina
local META_MARCO = getmetatable(CFrame.identity)

Vuelo.activo = false
Vuelo.giro = 0 -- yaw, ±π; 0 looks toward −Z and positive turns left
Vuelo.sube = 0 -- pitch, positive looks up
Vuelo.punto = nil
-- How high a flying zord is drawn.
Vuelo.altura = Config.Clases.aereo.Vuelo.altura

local nave = nil -- the ship (name and respawn count) the sight was started on
local stickX, stickY = 0, 0
local guardado = nil -- mouse behaviour and icon before the lock

local function envolver(a)
	return (a + pi) % (2 * pi) - pi
end

-- Turns the sight by a screen motion of (dx, dy) pixels at `k` rad per pixel: right turns
-- right, up looks up.
function Vuelo.mover(dx, dy, k)
	Vuelo.giro = envolver(Vuelo.giro - dx * k)
	Vuelo.sube = clamp(Vuelo.sube - dy * k, -INCLINA, INCLINA)
end

UIS.InputChanged:Connect(function(entrada, usado)
	local tipo = entrada.UserInputType
	if entrada.KeyCode == Enum.KeyCode.Thumbstick2 then
		local p = entrada.Position
		stickX, stickY = p.X, p.Y
		return
	end
	if not Vuelo.activo then
		return
	end
	if tipo == Enum.UserInputType.MouseMovement then
		local d = entrada.Delta
		Vuelo.mover(d.X, d.Y, RATON)
	elseif tipo == Enum.UserInputType.Touch and not usado then
		local d = entrada.Delta
		Vuelo.mover(d.X, d.Y, TACTIL)
	end
end)

UIS.WindowFocusReleased:Connect(function()
	stickX, stickY = 0, 0
end)

local function bloquear(si)
	if si then
		guardado = { UIS.MouseBehavior, UIS.MouseIconEnabled }
		UIS.MouseBehavior = Enum.MouseBehavior.LockCenter
		UIS.MouseIconEnabled = false
	elseif guardado then
		UIS.MouseBehavior = guardado[1] or Enum.MouseBehavior.Default
		UIS.MouseIconEnabled = if guardado[2] == nil then true else guardado[2]
		guardado = nil
	end
end

-- Every frame. `unidad`: one's unit entry while driving a living ship seated, else nil;
-- `siguiendo`: the camera is in view 2.
function Vuelo.actualizar(dt, unidad, siguiendo)
	local activo = unidad ~= nil and siguiendo == true
	if activo then
		local clave = unidad.Name .. "#" .. tostring(unidad:GetAttribute("Vueltas"))
		if clave ~= nave then
			-- A new ship: the sight starts where it points.
			nave = clave
			local lugar = unidad:GetAttribute("Lugar")
			if getmetatable(lugar) == META_MARCO then
				local f = lugar.LookVector
				Vuelo.giro = atan2(-f.X, -f.Z)
				Vuelo.sube = clamp(asin(clamp(f.Y, -1, 1)), -INCLINA, INCLINA)
			end
		end
		if stickX * stickX + stickY * stickY >= MUERTA then
			Vuelo.mover(stickX, -stickY, PALANCA * dt)
		end
	end
	if activo ~= Vuelo.activo then
		bloquear(activo)
		if not activo then
			Vuelo.punto = nil
		end
	end
	Vuelo.activo = activo
end

-- Casts from 36 ahead of the camera along its look: the rival robot's zones (its ground frame
-- `robot` and scale) up to the guns' reach, and rival vehicles (hit points `blancos`) within
-- 11 of the ray and nearer. The point hit, or the end of the reach, becomes `Vuelo.punto`.
-- Returns the zone, true for a vehicle, or nil.
function Vuelo.apuntar(camara, robot, escala, blancos)
	local dir = camara.LookVector
	local desde = camara.Position + dir * DELANTE
	local alcance = Config.Caza.Alcance
	local zona, golpe, recorrido = nil, nil, nil
	if robot ~= nil then
		zona, golpe, recorrido = Zonas.rayo(robot, escala or 1, desde, dir, alcance)
	end
	local limite = recorrido or alcance
	local vehiculo = false
	for _, p in blancos or {} do
		local rel = p - desde
		local t = vector.dot(rel, dir)
		if t > 0 and t < limite and vector.magnitude(rel - dir * t) <= CERCA_VEHICULO then
			vehiculo, limite = true, t
		end
	end
	if vehiculo then
		Vuelo.punto = desde + dir * limite
		return true
	elseif zona then
		Vuelo.punto = golpe
		return zona
	end
	Vuelo.punto = desde + dir * alcance
	return nil
end

local ROJO = Color3.fromRGB(255, 70, 60)
local ORO = Color3.fromRGB(255, 205, 70)
local BLANCO = Color3.new(1, 1, 1)

-- The sight's text for what `apuntar` returned: { texto, color }, empty for nothing.
-- `rival` is the rival robot's model, `lugar` and `escala` its ground frame and scale.
function Vuelo.texto(acierto, rival, lugar, escala)
	if acierto == true then
		return { texto = "🎯 Vehículo rival", color = ROJO }
	end
	if type(acierto) ~= "table" then
		return { texto = "", color = BLANCO }
	end
	local nucleo = lugar ~= nil and Vuelo.punto ~= nil
		and Zonas.enNucleo(lugar, escala or 1, acierto, Vuelo.punto, Config.PuntoDebil.radio)
	local texto = (if nucleo then "💥 PUNTO DÉBIL: " else "🎯 ") .. acierto.nombre
	local color = if nucleo then ROJO else ORO
	if acierto.parte and rival then
		if rival:GetAttribute("Rota_" .. acierto.parte) == true then
			return { texto = texto .. " · ROTO", color = BLANCO }
		end
		local nivel = rival:GetAttribute("Parte_" .. acierto.parte) or 100
		texto ..= ` · {math.floor(nivel + 0.5)} %`
	end
	return { texto = texto, color = color }
end

---------------------------------------------------------------------------------------------
-- Weak cores: a glowing ball at the centre of each capsule of each unbroken breakable zone.

local carpeta = nil
local bolas = {} -- "zone|capsule" → part

local ENTERA = Color3.fromRGB(90, 255, 140)
local ROTA_PRONTO = Color3.fromRGB(255, 70, 50)

local function bola(clave)
	local p = bolas[clave]
	if p then
		return p
	end
	if carpeta == nil then
		carpeta = Instance.new("Folder")
		carpeta.Name = "Nucleos"
		carpeta.Parent = workspace
	end
	p = Instance.new("Part")
	p.Name = "Nucleo"
	p.Shape = Enum.PartType.Ball
	p.Material = Enum.Material.Neon
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	p.Parent = carpeta
	bolas[clave] = p
	return p
end

-- Places the balls on the rival robot (model `rival`, ground frame `lugar`, scale) at time
-- `t`; with no rival every ball hides.
function Vuelo.nucleos(t, rival, lugar, escala)
	local vistas = {}
	if rival ~= nil and lugar ~= nil then
		escala = escala or 1
		for _, zona in Zonas.Lista do
			if zona.parte and rival:GetAttribute("Rota_" .. zona.parte) ~= true then
				local nivel = clamp((rival:GetAttribute("Parte_" .. zona.parte) or 100) / 100, 0, 1)
				local pulso = 0.5 + 0.5 * sin(t * (4 + 14 * (1 - nivel)))
				local d = Config.PuntoDebil.radio * 2 * escala * (0.8 + 0.25 * pulso)
				for k in zona.capsulas do
					local clave = zona.id .. "|" .. k
					local p = bola(clave)
					vistas[clave] = true
					p.Size = Vector3.new(d, d, d)
					p.CFrame = CFrame.new(Zonas.centro(lugar, escala, zona, k))
					p.Color = ROTA_PRONTO:Lerp(ENTERA, nivel)
					p.Transparency = 0.15 + 0.3 * pulso
				end
			end
		end
	end
	for clave, p in bolas do
		if not vistas[clave] and p.Transparency < 1 then
			p.Transparency = 1
		end
	end
end

return Vuelo
