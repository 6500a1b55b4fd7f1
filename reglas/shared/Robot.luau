-- The giant robot's skeleton, the model the server builds, and the poses clients animate.
-- Joints are measured from the ground between the feet; front is -Z, left is -X.
local Robot = {}

local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Cuerpo = require(Compartido:WaitForChild("Cuerpo"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))

local rad, sin, cos, max = math.rad, math.sin, math.cos, math.max

Robot.AlturaRaiz = 46
local MUSLO = 19 -- length of each leg segment

local function hueso(nombre, padre, x, y, z)
	return { nombre = nombre, padre = padre, junta = Vector3.new(x, y, z) }
end

Robot.Huesos = {
	hueso("Cadera", "Raiz", 0, 46, 0),
	hueso("Torso", "Cadera", 0, 53, 0),
	hueso("Cabeza", "Torso", 0, 90, 0),
	hueso("Alas", "Torso", 0, 80, 16),
	hueso("BrazoI", "Torso", -27, 82, 0),
	hueso("BrazoD", "Torso", 27, 82, 0),
	hueso("AntebrazoI", "BrazoI", -29, 62, 0),
	hueso("AntebrazoD", "BrazoD", 29, 62, 0),
	hueso("LanzadorI", "Torso", -16, 91, 8),
	hueso("LanzadorD", "Torso", 16, 91, 8),
	hueso("MusloI", "Cadera", -11, 44, 0),
	hueso("MusloD", "Cadera", 11, 44, 0),
	hueso("PiernaI", "MusloI", -11, 25, 0),
	hueso("PiernaD", "MusloD", 11, 25, 0),
	hueso("PieI", "PiernaI", -11, 6, 0),
	hueso("PieD", "PiernaD", 11, 6, 0),
}

-- Joints that a type moves. Paired bones give the right side's x; the left mirrors it.
local CAMBIOS = {
	sumo = {
		Cabeza = Vector3.new(0, 88, -2),
		Brazo = Vector3.new(33, 80, 0),
		Antebrazo = Vector3.new(36, 60, 0),
		Muslo = Vector3.new(15, 44, 0),
		Pierna = Vector3.new(15, 25, 0),
		Pie = Vector3.new(15, 6, 0),
	},
	metralleta = {
		Brazo = Vector3.new(30, 80, 0),
		Antebrazo = Vector3.new(32, 62, 0),
		Cabeza = Vector3.new(0, 86, -4),
	},
	condor = {
		Brazo = Vector3.new(24, 82, 0),
		Antebrazo = Vector3.new(26, 62, 0),
	},
}

-- The skeleton of one type (the plain one for a type without changes).
function Robot.huesosDe(id)
	local cambios = CAMBIOS[id]
	if not cambios then
		return Robot.Huesos
	end
	local lista = {}
	for _, h in Robot.Huesos do
		local junta = h.junta
		local nuevo = cambios[h.nombre]
		local lado = string.sub(h.nombre, -1)
		local raizNombre = string.sub(h.nombre, 1, -2)
		if nuevo then
			junta = nuevo
		elseif (lado == "I" or lado == "D") and cambios[raizNombre] then
			local j = cambios[raizNombre]
			junta = Vector3.new(if lado == "I" then -j.X else j.X, j.Y, j.Z)
		end
		table.insert(lista, { nombre = h.nombre, padre = h.padre, junta = junta })
	end
	return lista
end

Robot.Reposo = Cuerpo.reposo(Robot.Huesos, Robot.AlturaRaiz)
Robot.Reposos = {}
for _, tipo in Zevozuv.Lista do
	Robot.Reposos[tipo.id] = Cuerpo.reposo(Robot.huesosDe(tipo.id), Robot.AlturaRaiz)
end

-- The bones each role's zord brings.
Robot.Grupos = {
	Piloto = { "MusloI", "PiernaI", "PieI" },
	Escudos = { "MusloD", "PiernaD", "PieD" },
	Reparacion = { "Cadera" },
	Capitan = { "Torso" },
	Combate = { "BrazoD", "AntebrazoD" },
	Misiles = { "BrazoI", "AntebrazoI" },
	Ingenieria = { "LanzadorI", "LanzadorD" },
	Sensores = { "Cabeza", "Alas" },
}

-- The server's robot: root, bones and shield, with its public attributes. `base` is the
-- frame on the ground where it starts.
function Robot.construir(padre, equipo, base)
	local c = Cuerpo.nuevo(equipo.id, Robot.Huesos, Robot.AlturaRaiz, base)
	local modelo = c.modelo

	local escudo = Instance.new("Part")
	escudo.Name = "Escudo"
	escudo.Shape = Enum.PartType.Ball
	escudo.Size = Vector3.new(142, 142, 142)
	escudo.Material = Enum.Material.ForceField
	escudo.Color = equipo.luz
	escudo.Transparency = 1
	escudo.CastShadow = false
	escudo.Anchored = false
	escudo.Massless = true
	escudo.CanCollide = false
	escudo.CanTouch = false
	escudo.CanQuery = false
	escudo.Parent = modelo
	local union = Instance.new("Weld")
	union.Name = "Union"
	union.Part0 = c.raiz
	union.C0 = CFrame.new(0, 12, 0)
	union.Part1 = escudo
	union.Parent = escudo

	local lugar = CFrame.new(base.Position.X, 0, base.Position.Z) * base.Rotation
	modelo:SetAttribute("Lugar", lugar)
	modelo:SetAttribute("GolpeI", -100)
	modelo:SetAttribute("GolpeD", -100)
	modelo:SetAttribute("Salva", -100)
	modelo:SetAttribute("Escudo", false)
	modelo:SetAttribute("Energia", 1)
	modelo:SetAttribute("Orden", 1)
	modelo:SetAttribute("Formato", 4)
	modelo:SetAttribute("Bateria", 100)
	modelo:SetAttribute("Vida", Config.Robot.Vida)
	modelo:SetAttribute("VidaMax", Config.Robot.Vida)
	modelo.Parent = padre
	return modelo
end

-- Poses ----------------------------------------------------------------------------------

-- Guard per type: shoulder, elbow, arm spread, torso lean, knee bend (degrees).
local GUARDIA = {
	espada = { 16, 66, 12, -4, 8 },
	sumo = { 34, 48, 26, -12, 24 },
	lanza = { 4, 78, 10, -2, 5 },
	metralleta = { 14, 70, 14, -5, 10 },
	iman = { 22, 70, 18, -2, 5 },
	condor = { 8, 74, 24, -12, 16 },
}

-- Attack poses: wind-up and strike as shoulder, elbow, spread, torso twist, torso lean.
local function pose(w, s, ambos, sostiene)
	return { w = w, s = s, ambos = ambos or false, sostiene = sostiene or 0.6 }
end
local POSES = {
	puno = pose({ -35, 105, 0, 24, 4 }, { 92, 4, 0, -34, -10 }),
	palma = pose({ 20, 118, 8, 20, 4 }, { 92, 6, -6, -30, -12 }),
	empujon = pose({ 18, 122, 12, 0, 10 }, { 94, 4, -4, 0, -18 }, true, 0.75),
	tajo = pose({ 64, 70, 70, 40, 2 }, { 74, 14, -38, -44, -8 }),
	vertical = pose({ 132, 48, 6, 22, 10 }, { 24, 2, -10, -30, -18 }, false, 0.75),
	estocada = pose({ -42, 122, 4, 30, 4 }, { 86, 2, -4, -44, -14 }, false, 0.7),
	disparo = pose({ 30, 58, 4, 8, 2 }, { 84, 4, -2, -10, -2 }, false, 0.88),
	gancho = pose({ -20, 100, 10, 26, 6 }, { 92, 2, 0, -30, -6 }, false, 0.8),
	garra = pose({ 118, 62, 40, 26, 4 }, { 46, 18, -34, -36, -12 }),
	lanzar = pose({ 150, 70, 10, 44, 14 }, { 60, 4, -14, -50, -22 }, false, 0.7),
	atraer = pose({ 70, 30, 74, 0, 12 }, { 84, 50, -20, 0, -10 }, true, 0.8),
	picado = pose({ -40, 30, 60, 0, -24 }, { 40, 20, 46, 0, -30 }, true, 0.85),
}
Robot.Poses = POSES

-- Each type's technique pose. The sword's three slashes come at these seconds, alternating
-- arms and starting with the left.
local TECNICAS = {
	sumo = "empujon",
	lanza = "lanzar",
	metralleta = "disparo",
	iman = "atraer",
	condor = "picado",
}
local TAJOS = { 0.55, 0.85, 1.2 }
local DURA_TAJO = 0.5

local function suave(a, b, k)
	local x = math.clamp((k - a) / (b - a), 0, 1)
	return x * x * (3 - 2 * x)
end

-- Wind-up and strike weights for attack progress k.
local function pesos(k, sostiene)
	if not (k >= 0 and k <= 1) then
		return 0, 0
	end
	local golpe = suave(0.32, 0.48, k)
	return suave(0, 0.3, k) * (1 - golpe), golpe * (1 - suave(sostiene, 1, k))
end

-- Adds one attack pose at progress k to the arms and the torso. A single-arm pose moves `lado`.
local function animar(p, k, lado, brazos, guardia, torso, ambos)
	local wW, sW = pesos(k, p.sostiene)
	if wW == 0 and sW == 0 then
		return
	end
	local w, s = p.w, p.s
	local function mover(b)
		b[1] += wW * (w[1] - guardia[1]) + sW * (s[1] - guardia[1])
		b[2] += wW * (w[2] - guardia[2]) + sW * (s[2] - guardia[2])
		b[3] += wW * (w[3] - guardia[3]) + sW * (s[3] - guardia[3])
	end
	if p.ambos or ambos then
		mover(brazos.I)
		mover(brazos.D)
	else
		mover(brazos[lado])
	end
	-- The torso turns the striking shoulder back on the wind-up, forward on the strike.
	local signo = if p.ambos or ambos then 0 elseif lado == "D" then -1 else 1
	torso.giro += signo * (wW * w[4] + sW * s[4])
	torso.inclina += wW * (w[5] - guardia[4]) + sW * (s[5] - guardia[4])
end

local function mezclar(b, h, c, a, peso)
	b[1] += (h - b[1]) * peso
	b[2] += (c - b[2]) * peso
	b[3] += (a - b[3]) * peso
end

-- Fills `giros` (bone name -> rotation) for the animation state `e` and returns how far the root
-- must drop so the feet stay on the ground. `e`: tiempo, fase (walk phase), marcha (gait 0-1),
-- golpeI, golpeD, tecnica (seconds since each), misiles (readiness 0-1), escudo (0-1),
-- victoria (0-1), aire (0-1). `zelan` is a type record or id.
function Robot.postura(e, giros, zelan)
	local tipo = if type(zelan) == "table" then zelan else (Zevozuv.PorId[zelan] or Zevozuv.Lista[1])
	local g = GUARDIA[tipo.id]
	local tiempo = e.tiempo or 0
	local fase = e.fase or 0
	local marcha = e.marcha or 0
	local aire = e.aire or 0

	local brazos = { I = { g[1], g[2], g[3] }, D = { g[1], g[2], g[3] } }
	local torso = { giro = sin(fase) * marcha * 5, inclina = g[4], lado = sin(fase) * marcha * 3 }

	for _, lado in { "I", "D" } do
		local ataque = tipo[lado]
		local s = e["golpe" .. lado]
		if s and ataque then
			animar(POSES[ataque.anim], s / ataque.dura, lado, brazos, g, torso)
		end
	end

	local s = e.tecnica
	if s and s >= 0 and s <= tipo.tecnica.dura then
		if tipo.id == "espada" then
			for i, t in TAJOS do
				local k = (s - (t - 0.4 * DURA_TAJO)) / DURA_TAJO
				animar(POSES.vertical, k, if i % 2 == 1 then "I" else "D", brazos, g, torso)
			end
		else
			-- The Vendaval's rain of lead fires with both arms.
			animar(POSES[TECNICAS[tipo.id]], s / tipo.tecnica.dura, "D", brazos, g, torso, tipo.id == "metralleta")
		end
	end

	-- The shield crosses the arms before the chest; the winner raises the right fist.
	local escudo = e.escudo or 0
	if escudo > 0 then
		mezclar(brazos.I, 78, 96, -34, escudo)
		mezclar(brazos.D, 78, 96, -34, escudo)
	end
	local victoria = e.victoria or 0
	if victoria > 0 then
		mezclar(brazos.D, 172, 8, brazos.D[3], victoria)
	end

	giros.BrazoI = CFrame.Angles(rad(brazos.I[1]), 0, -rad(brazos.I[3]))
	giros.BrazoD = CFrame.Angles(rad(brazos.D[1]), 0, rad(brazos.D[3]))
	giros.AntebrazoI = CFrame.Angles(rad(brazos.I[2]), 0, 0)
	giros.AntebrazoD = CFrame.Angles(rad(brazos.D[2]), 0, 0)
	giros.Torso = CFrame.Angles(rad(torso.inclina), rad(torso.giro), rad(torso.lado))
	giros.Cadera = CFrame.Angles(0, -rad(torso.giro) * 0.3, -rad(torso.lado) * 0.5)
	giros.Cabeza = CFrame.Angles(-rad(torso.inclina) * 0.7, -rad(torso.giro) * 0.8, 0)
	giros.Alas = CFrame.Angles(rad(10 * aire + 3 * sin(tiempo * 2)), 0, 0)
	local lanzadores = CFrame.Angles(rad(78 * (1 - math.clamp(e.misiles or 0, 0, 1))), 0, 0)
	giros.LanzadorI = lanzadores
	giros.LanzadorD = lanzadores

	-- Legs: each side half a stride apart.
	local rodilla = g[5]
	local largo = 0
	for _, lado in { "I", "D" } do
		local f = if lado == "I" then fase else fase + math.pi
		local muslo = 6 + rodilla + marcha * 21 * sin(f) + 34 * aire
		local pierna = 12 + 2 * rodilla + marcha * 38 * max(0, cos(f)) + 40 * aire
		local pie = pierna - muslo - 30 * aire
		giros["Muslo" .. lado] = CFrame.Angles(rad(muslo), 0, 0)
		giros["Pierna" .. lado] = CFrame.Angles(-rad(pierna), 0, 0)
		giros["Pie" .. lado] = CFrame.Angles(rad(pie), 0, 0)
		largo = max(largo, MUSLO * cos(rad(muslo)) + MUSLO * cos(rad(muslo - pierna)))
	end
	return 2 * MUSLO - largo
end

return Robot
