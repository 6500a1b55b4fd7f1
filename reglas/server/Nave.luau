-- A team's flying ship: the round bridge with one seat per role, the order screen, the
-- teleporter to the other ship, the team's spawn, and a hull that is only decoration.
-- Seats and the teleporter post are direct children of the model: the platform layer finds
-- seats by role id and the teleporter prompt among the model's grandchildren.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Piezas = require(Compartido:WaitForChild("Piezas"))

local Nave = {}

local RADIO = 32 -- bridge wall radius
local ALTO = 18 -- bridge height
local LADOS = 16
local AMARILLO = Color3.fromRGB(255, 205, 60)
local OSCURO = Color3.fromRGB(30, 33, 42)
local METAL = Color3.fromRGB(92, 98, 112)
local VIOLETA = Color3.fromRGB(170, 90, 255)

local rad = math.rad

-- A vertical disc (a cylinder part turned so its axis is Y) whose top is at `arriba` in the frame.
local function disco(padre, base, y, diametro, grosor, color, material, solido, extra)
	local p = {
		CFrame = base * CFrame.new(0, y - grosor / 2, 0) * CFrame.Angles(0, 0, math.pi / 2),
		Size = Vector3.new(grosor, diametro, diametro),
		Shape = Enum.PartType.Cylinder,
		Color = color,
		Material = material or Enum.Material.SmoothPlastic,
	}
	for k, v in extra or {} do
		p[k] = v
	end
	if solido then
		return Piezas.solida(padre, p)
	end
	return Piezas.adorno(padre, p)
end

local function pared(modelo, base, equipo)
	local ancho = 2 * RADIO * math.tan(math.pi / LADOS) + 0.4
	for i = 0, LADOS - 1 do
		local giro = CFrame.Angles(0, -rad(i * 22.5), 0)
		local marco = base * giro
		local desfase = (i + LADOS / 2) % LADOS - LADOS / 2 -- -8..7, 0 at the front
		if math.abs(desfase) <= 3 then
			-- Window: a low sill with a light strip, glass, a header.
			Piezas.bloque(modelo, marco, 0, 1.5, -RADIO, Vector3.new(ancho, 3, 1.2), OSCURO, Enum.Material.Metal)
			Piezas.bloque(modelo, marco, 0, 3.1, -RADIO + 0.5, Vector3.new(ancho - 0.6, 0.25, 0.3), equipo.luz, Enum.Material.Neon)
			Piezas.adorno(modelo, {
				CFrame = marco * CFrame.new(0, 9.5, -RADIO),
				Size = Vector3.new(ancho, 13, 0.3),
				Color = Color3.fromRGB(160, 200, 230),
				Material = Enum.Material.Glass,
				Transparency = 0.93,
				CastShadow = false,
			})
			Piezas.bloque(modelo, marco, 0, ALTO - 1, -RADIO, Vector3.new(ancho, 2, 1.2), OSCURO, Enum.Material.Metal)
		else
			Piezas.bloque(modelo, marco, 0, ALTO / 2, -RADIO, Vector3.new(ancho, ALTO, 1), equipo.oscuro, Enum.Material.Metal)
			Piezas.bloque(modelo, marco, 0, ALTO / 2, -RADIO + 0.6, Vector3.new(ancho - 3, ALTO - 6, 0.2), OSCURO)
			for k = 1, 3 do
				local color = (i + k) % 3 == 0 and AMARILLO or equipo.luz
				Piezas.bloque(modelo, marco, -3 + k * 1.5, 4 + k * 3, -RADIO + 0.75, Vector3.new(0.8, 0.25, 0.1), color, Enum.Material.Neon)
			end
		end
		-- Column between this panel and the next.
		local entre = base * CFrame.Angles(0, -rad(i * 22.5 + 11.25), 0)
		Piezas.bloque(modelo, entre, 0, ALTO / 2, -RADIO - 0.2, Vector3.new(1.2, ALTO, 1.6), METAL, Enum.Material.Metal)
	end
end

local function luces(modelo, base, equipo)
	local function luz(x, z, color, brillo)
		local p = Piezas.bola(modelo, base, x, ALTO - 0.6, z, 1.2, color, Enum.Material.Neon)
		local l = Instance.new("PointLight")
		l.Color = color
		l.Brightness = brillo
		l.Range = 34
		l.Parent = p
	end
	luz(0, 0, Color3.new(1, 1, 1), 1.1)
	luz(-17, 0, equipo.luz, 0.7)
	luz(17, 0, equipo.luz, 0.7)
	luz(0, 20, Color3.new(1, 1, 1), 0.7)
end

local function asiento(modelo, base, equipo, rol)
	local lider = rol.id == "Capitan"
	local marco = base * CFrame.new(rol.x, rol.alto, rol.z) * CFrame.Angles(0, rad(rol.giro), 0)

	if lider then
		disco(modelo, base * CFrame.new(rol.x, 0, rol.z), rol.alto, 15, rol.alto, METAL, Enum.Material.DiamondPlate, true)
		disco(modelo, base * CFrame.new(rol.x, 0, rol.z), 0.15, 15.6, 0.3, equipo.luz, Enum.Material.Neon, false)
	else
		disco(modelo, marco, 0.06, 6, 0.1, equipo.oscuro, nil, false)
		-- Low console ahead, so the window stays clear.
		local consola = marco * CFrame.new(0, 0, -4.6)
		Piezas.bloque(modelo, consola, 0, 1.3, 0, Vector3.new(4.4, 2.6, 1.6), OSCURO, Enum.Material.Metal)
		local mesa = Piezas.adorno(modelo, {
			CFrame = consola * CFrame.new(0, 2.8, 0.2) * CFrame.Angles(rad(-30), 0, 0),
			Size = Vector3.new(4.6, 0.3, 2),
			Color = METAL,
			Material = Enum.Material.Metal,
		})
		Piezas.letrero(mesa, Enum.NormalId.Top, rol.nombre, { Color = equipo.luz, Pixeles = 30 })
		local colores = { AMARILLO, Color3.fromRGB(90, 230, 120), equipo.luz, AMARILLO }
		for k = 1, 4 do
			for f = 0, 1 do
				Piezas.bloque(modelo, consola, -1.8 + (k - 1) * 1.2, 2.66, 0.55 + f * 0.35, Vector3.new(0.4, 0.15, 0.25), colores[k], Enum.Material.Neon)
			end
		end
	end

	local s = Instance.new("Seat")
	s.Name = rol.id
	s.Anchored = true
	s.Size = Vector3.new(3, 0.6, 3)
	s.CFrame = marco * CFrame.new(0, 1.7, 0)
	s.Color = equipo.color
	s.Material = Enum.Material.Fabric
	s:SetAttribute("Rol", rol.id)

	local respaldo = lider and 5.2 or 4
	Piezas.bloque(modelo, marco, 0, 2 + respaldo / 2, 1.35, Vector3.new(3, respaldo, 0.5), equipo.color, Enum.Material.Fabric)
	for _, x in { -1.7, 1.7 } do
		Piezas.bloque(modelo, marco, x, 2.6, 0.2, Vector3.new(0.4, 0.5, 2.6), OSCURO, Enum.Material.Metal)
		if lider then
			Piezas.bloque(modelo, marco, x, 2.6, -1.15, Vector3.new(0.45, 0.55, 0.3), AMARILLO, Enum.Material.Neon)
		end
	end

	local aviso = Instance.new("ProximityPrompt")
	aviso.ActionText = "Sentarse"
	aviso.ObjectText = rol.icono .. " " .. rol.nombre
	aviso.HoldDuration = 0
	aviso.MaxActivationDistance = 8
	aviso.RequiresLineOfSight = false
	aviso.Parent = s

	local rotulo = Instance.new("BillboardGui")
	rotulo.Name = "Rotulo"
	rotulo.Size = UDim2.new(7, 0, 1.8, 0)
	rotulo.StudsOffset = Vector3.new(0, 7, 0)
	rotulo.MaxDistance = 70
	rotulo.LightInfluence = 0
	local texto = Instance.new("TextLabel")
	texto.Name = "Texto"
	texto.Size = UDim2.fromScale(1, 1)
	texto.BackgroundTransparency = 1
	texto.TextScaled = true
	texto.Font = Enum.Font.GothamBold
	texto.TextColor3 = Color3.new(1, 1, 1)
	texto.TextStrokeTransparency = 0.4
	texto.Text = rol.icono .. " " .. rol.nombre
	texto.Parent = rotulo
	rotulo.Parent = s

	s.Parent = modelo
	return s
end

local function teletransporte(modelo, base)
	local marco = base * CFrame.new(14, 0, 22)
	disco(modelo, marco, 0.3, 8, 0.3, OSCURO, Enum.Material.Metal, true)
	disco(modelo, marco, 0.35, 8.6, 0.2, VIOLETA, Enum.Material.Neon, false)
	Piezas.adorno(modelo, {
		CFrame = marco * CFrame.new(0, ALTO / 2, 0) * CFrame.Angles(0, 0, math.pi / 2),
		Size = Vector3.new(ALTO - 1, 7, 7),
		Shape = Enum.PartType.Cylinder,
		Color = VIOLETA,
		Material = Enum.Material.Neon,
		Transparency = 0.85,
		CastShadow = false,
	})
	local poste = Piezas.adorno(modelo, {
		Name = "Teletransporte",
		CFrame = marco * CFrame.new(5.2, 2.2, 0),
		Size = Vector3.new(0.8, 4.4, 0.8),
		Color = METAL,
		Material = Enum.Material.Metal,
	})
	Piezas.bloque(modelo, marco, 5.2, 4.6, 0, Vector3.new(1, 0.4, 1), VIOLETA, Enum.Material.Neon)
	local aviso = Instance.new("ProximityPrompt")
	aviso.ActionText = "Pasar a la otra nave"
	aviso.ObjectText = "Teletransporte"
	aviso.HoldDuration = 0.6
	aviso.MaxActivationDistance = 8
	aviso.RequiresLineOfSight = false
	aviso.Parent = poste
	return aviso
end

local function casco(modelo, base, equipo)
	-- Stacked discs under the bridge.
	for k = 1, 4 do
		disco(modelo, base, -1 - (k - 1) * 3.5, 68 - k * 10, 3.5, k % 2 == 1 and METAL or equipo.oscuro, Enum.Material.Metal, false)
	end
	disco(modelo, base, -15.5, 18, 1, equipo.luz, Enum.Material.Neon, false)
	-- Stepped roof and the glass dome; each step starts on top of the one below, so no two
	-- faces share a height.
	disco(modelo, base, ALTO + 2, 60, 1, METAL, Enum.Material.Metal, false)
	disco(modelo, base, ALTO + 3.5, 40, 1.5, equipo.oscuro, Enum.Material.Metal, false)
	Piezas.adorno(modelo, {
		CFrame = base * CFrame.new(0, ALTO + 3.5, 0),
		Size = Vector3.new(26, 12, 26),
		Shape = Enum.PartType.Ball,
		Color = equipo.luz,
		Material = Enum.Material.Glass,
		Transparency = 0.55,
		CastShadow = false,
	})
	-- Rear body with the ship's name on both flanks.
	local cuerpo = Piezas.adorno(modelo, {
		CFrame = base * CFrame.new(0, 4, RADIO + 30),
		Size = Vector3.new(38, 20, 64),
		Color = equipo.color,
		Material = Enum.Material.Metal,
	})
	local nombre = Config.mayusculas(equipo.nave)
	Piezas.letrero(cuerpo, Enum.NormalId.Left, nombre, { Color = equipo.luz, Pixeles = 12 })
	Piezas.letrero(cuerpo, Enum.NormalId.Right, nombre, { Color = equipo.luz, Pixeles = 12 })
	Piezas.bloque(modelo, base, 0, 14.5, RADIO + 30, Vector3.new(30, 1, 60), equipo.oscuro, Enum.Material.Metal)
	-- Swept wings and two long engines with light rings.
	for _, lado in { -1, 1 } do
		Piezas.adorno(modelo, {
			CFrame = base * CFrame.new(lado * 44, 2, RADIO + 40) * CFrame.Angles(0, rad(lado * 28), 0),
			Size = Vector3.new(52, 2, 20),
			Color = equipo.oscuro,
			Material = Enum.Material.Metal,
		})
		local motor = base * CFrame.new(lado * 26, 0, RADIO + 46)
		Piezas.adorno(modelo, {
			CFrame = motor * CFrame.Angles(0, math.pi / 2, 0),
			Size = Vector3.new(70, 11, 11),
			Shape = Enum.PartType.Cylinder,
			Color = METAL,
			Material = Enum.Material.Metal,
		})
		for k = 0, 2 do
			Piezas.adorno(modelo, {
				CFrame = motor * CFrame.new(0, 0, 10 + k * 10) * CFrame.Angles(0, math.pi / 2, 0),
				Size = Vector3.new(1, 12, 12),
				Shape = Enum.PartType.Cylinder,
				Color = equipo.luz,
				Material = Enum.Material.Neon,
			})
		end
	end
end

-- `base`: the centre of the bridge floor; the front is −Z.
function Nave.construir(padre, equipo, base)
	local modelo = Instance.new("Model")
	modelo.Name = equipo.nave

	-- The floor is the only solid part of the room: the bridge is walked on it.
	local suelo = disco(modelo, base, 0, 68, 1, Color3.fromRGB(58, 62, 74), Enum.Material.DiamondPlate, true, { Name = "Suelo" })
	modelo.PrimaryPart = suelo
	disco(modelo, base, ALTO + 1, 68, 1, equipo.oscuro, Enum.Material.Metal, false)
	pared(modelo, base, equipo)
	luces(modelo, base, equipo)

	-- Order screen above the window, tilted toward the crew.
	local pantalla = Piezas.adorno(modelo, {
		Name = "Pantalla",
		CFrame = base * CFrame.new(0, 15.3, -RADIO + 3) * CFrame.Angles(rad(14), 0, 0),
		Size = Vector3.new(24, 3.8, 0.4),
		Color = Color3.new(0, 0, 0),
	})
	local orden = Piezas.letrero(pantalla, Enum.NormalId.Back, Config.Ordenes[1].texto, { Color = equipo.luz, Pixeles = 24 })

	local asientos = {}
	for _, rol in Config.Roles do
		asientos[rol.id] = asiento(modelo, base, equipo, rol)
	end

	local cambiar = teletransporte(modelo, base)

	local aparece = Instance.new("SpawnLocation")
	aparece.Name = "Aparece"
	aparece.Anchored = true
	aparece.Size = Vector3.new(12, 1, 7)
	aparece.CFrame = base * CFrame.new(-2, -0.45, 24)
	aparece.Neutral = false
	aparece.TeamColor = BrickColor.new(equipo.marca)
	aparece.Duration = 0
	aparece.Color = equipo.oscuro
	aparece.Parent = modelo

	casco(modelo, base, equipo)
	modelo.Parent = padre

	return {
		modelo = modelo,
		asientos = asientos,
		orden = orden,
		cambiar = cambiar,
		entrada = base * CFrame.new(-2, 4, 24),
		base = base,
	}
end

return Nave
