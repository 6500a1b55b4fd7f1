-- The leaders' laser duel on the platform high above the arena: who duels, shots, pushes,
-- knock-downs, the drones that stand in for a side without a person, and the rideable
-- Zelancito. The route (Lider) starts it, steps it and ends it.
local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")

local Config = require(Compartido:WaitForChild("Config"))

local sqrt, sin, cos, min, max, ceil, atan2 = math.sqrt, math.sin, math.cos, math.min, math.max, math.ceil, math.atan2

local Duelo = {}

Duelo.activo = false
Duelo.azar = Random.new()

local bandos = {}
local avisar = function(...) end
local marcador = nil

local estado = {
	fin = 0, -- server time the duel ends
	inicio = 0,
	zelancito = nil, -- the waiting part, or nil
	proximo = 0, -- time the next Zelancito may appear
	lados = {}, -- side -> side record
	vez = 0, -- counts duels, so a late continuation of an old one does nothing
}
Duelo.estado = estado

local D = Config.Duelo
local RAPIDEZ_DRON = 13
local DISTANCIA_DRON = 22
local ERROR_DRON = 0.65
local ALCANCE_MONTAR = 7

local function ahora()
	return workspace:GetServerTimeNow()
end

local function finito(v)
	return type(v) == "number" and v == v and v > -math.huge and v < math.huge
end

local function lado(b)
	return Config.Equipos[b].lado
end

-- Where a side comes in: 4 up and 23 x lado along Z from the centre, facing the centre.
local function entrada(b)
	local p = D.Centro + Vector3.new(0, 4, 23 * lado(b))
	return CFrame.lookAt(p, Vector3.new(D.Centro.X, p.Y, D.Centro.Z))
end
Duelo.entrada = entrada

-- Where side b's command ship hovers during the duel.
function Duelo.muelle(b)
	return D.Centro + Vector3.new(0, 6, 52 * lado(b))
end

local function humanoide(p)
	local c = p and p.Character
	return c and c:FindFirstChildOfClass("Humanoid")
end

local function raizDe(p)
	local c = p and p.Character
	return c and c:FindFirstChild("HumanoidRootPart")
end

local function vivo(p)
	local h = humanoide(p)
	return p ~= nil and p.Parent ~= nil and h ~= nil and h.Health > 0
end

-- A side's position: the avatar's root, or the drone's; nil when the person is gone.
local function posicion(s)
	if s.jugador then
		if not vivo(s.jugador) then
			return nil
		end
		local raiz = raizDe(s.jugador)
		return raiz and raiz.Position
	end
	return s.p
end

local function caido(s, t)
	return s.cae ~= nil and t < s.cae
end

local function montado(s, t)
	return s.montado ~= nil and t < s.montado
end

local function publicar(b)
	local s = estado.lados[b]
	if marcador == nil or s == nil then
		return
	end
	marcador:SetAttribute("Duelista" .. b, if s.jugador then s.jugador.UserId else 0)
	marcador:SetAttribute("DueloVida" .. b, ceil(s.vida))
	marcador:SetAttribute("Derribos" .. b, s.derribos)
	marcador:SetAttribute("Montado" .. b, s.montado)
end

local function ponerEnEntrada(b)
	local s = estado.lados[b]
	if s.jugador then
		local raiz = raizDe(s.jugador)
		if raiz then
			raiz.CFrame = entrada(b)
			raiz.AssemblyLinearVelocity = Vector3.zero
		end
	else
		s.p = entrada(b).Position
		s.dron.CFrame = CFrame.new(s.p)
	end
end

local function asientoDe(b, p)
	local rol = bandos[b].tripulacion.puestos[p]
	return rol and bandos[b].nave.asientos[rol]
end

local function avisoDe(asiento)
	return asiento and asiento:FindFirstChildOfClass("ProximityPrompt")
end

---------------------------------------------------------------------------------------------
-- Who duels

-- The leader when seated, alive and not busy; with no leader, the first such crew member.
local function duelistaDe(b, ocupado)
	local crew = bandos[b].tripulacion
	local function puede(p)
		return p.Parent ~= nil and crew.puestos[p] ~= nil and vivo(p) and not (ocupado and ocupado(p))
	end
	local lider = crew.duenos.Capitan
	if lider ~= nil then
		return if puede(lider) then lider else nil
	end
	for _, p in crew:sentados() do
		if puede(p) then
			return p
		end
	end
	return nil
end

local function nuevoLado(b)
	return { numero = b, derribos = 0, vida = D.Vida, cae = nil, listo = 0, laser = 0, montado = nil, mira = Vector3.new(0, 0, -lado(b)) }
end

-- The person leaves the seat but keeps it and its roles, and walks at duel speed.
local function sacar(b, s, vez)
	local p = s.jugador
	local crew = bandos[b].tripulacion
	local asiento = asientoDe(b, p)
	crew.fuera[p] = true
	s.asiento = asiento
	if asiento then
		asiento.Disabled = true
		local aviso = avisoDe(asiento)
		if aviso then
			aviso.Enabled = false
		end
		if asiento.Occupant ~= nil then
			asiento:Levantar()
		end
	end
	local h = humanoide(p)
	s.velocidad = h and h.WalkSpeed or 16
	if h then
		h.WalkSpeed = 27
	end
	task.delay(0.25, function()
		if estado.vez == vez and Duelo.activo and estado.lados[b] == s then
			ponerEnEntrada(b)
		end
	end)
end

local function nuevoDron(b, s)
	local dron = Instance.new("Part")
	dron.Name = "Dron" .. b
	dron.Shape = Enum.PartType.Ball
	dron.Size = Vector3.new(5, 5, 5)
	dron.Material = Enum.Material.Metal
	dron.Color = Config.Equipos[b].color
	dron.Anchored = true
	dron.CanCollide = false
	s.dron = dron
	s.p = entrada(b).Position
	dron.CFrame = CFrame.new(s.p)
	dron.Parent = workspace
end

-- Starts the duel; `ocupado(p)` says a person is busy elsewhere. False when nobody can duel.
function Duelo.empezar(ocupado)
	if Duelo.activo then
		return false
	end
	local personas = {}
	for b = 1, 2 do
		personas[b] = duelistaDe(b, ocupado)
	end
	if personas[1] == nil and personas[2] == nil then
		return false
	end
	local t = ahora()
	estado.vez += 1
	Duelo.activo = true
	estado.inicio = t
	estado.fin = t + D.Dura
	estado.proximo = t + D.Zelancito.aparece
	estado.zelancito = nil
	estado.lados = {}
	for b = 1, 2 do
		local s = nuevoLado(b)
		estado.lados[b] = s
		s.jugador = personas[b]
		if s.jugador then
			sacar(b, s, estado.vez)
		else
			nuevoDron(b, s)
		end
	end
	for b = 1, 2 do
		publicar(b)
	end
	marcador:SetAttribute("Duelo", estado.fin)
	return true
end

function Duelo.participa(persona)
	if not Duelo.activo or persona == nil then
		return false
	end
	for _, s in estado.lados do
		if s.jugador == persona then
			return true
		end
	end
	return false
end

local function ladoDe(persona)
	for b, s in estado.lados do
		if s.jugador == persona then
			return b, s
		end
	end
	return nil
end

---------------------------------------------------------------------------------------------
-- Blows

-- Side b takes `dano`; at 0 it is down and the other side scores.
local function herir(b, dano, t)
	local s = estado.lados[b]
	if caido(s, t) then
		return
	end
	if montado(s, t) then
		dano *= D.Zelancito.recibe
	end
	s.vida = max(0, s.vida - dano)
	if s.vida <= 0 then
		local lugar = posicion(s)
		s.cae = t + D.Reaparece
		s.montado = nil
		local otro = estado.lados[3 - b]
		otro.derribos += 1
		avisar("derriboDuelo", lugar or entrada(b).Position, 3 - b)
		publicar(3 - b)
	end
	publicar(b)
end

-- A shot from side b along the ground direction (x, z).
local function disparar(b, x, z, t)
	local s = estado.lados[b]
	local desde = posicion(s)
	if desde == nil or caido(s, t) or t < s.laser then
		return false
	end
	local riding = montado(s, t)
	s.laser = t + D.Laser.recarga * (if riding then 0.7 else 1)
	local largo = sqrt(x * x + z * z)
	local dir = if largo > 1e-3 then Vector3.new(x / largo, 0, z / largo) else Vector3.new(0, 0, 1)
	local inicio = desde + Vector3.new(0, 1.5, 0) + dir * 2
	local otro = estado.lados[3 - b]
	local meta = posicion(otro)
	local pega = false
	if meta ~= nil and not caido(otro, t) then
		local dx, dz = meta.X - desde.X, meta.Z - desde.Z
		local d = sqrt(dx * dx + dz * dz)
		if d < D.Laser.alcance then
			if d < 3 then
				pega = true
			else
				local c = math.clamp((dx * dir.X + dz * dir.Z) / d, -1, 1)
				pega = math.acos(c) <= D.Laser.cono
			end
		end
	end
	local final = if pega then meta + Vector3.new(0, 1.5, 0) else inicio + dir * D.Laser.alcance
	avisar("laser", inicio, final, b, pega, riding)
	if pega then
		herir(3 - b, D.Laser.dano * (if riding then D.Zelancito.pega else 1), t)
	end
	return true
end

-- A duellist shoots along the camera's look (x, z).
function Duelo.laser(persona, x, z)
	if not Duelo.activo or not finito(x) or not finito(z) then
		return false
	end
	local b = ladoDe(persona)
	if b == nil then
		return false
	end
	return disparar(b, x, z, ahora())
end

-- A duellist pushes: a person rival gets the private "empujon", a drone slides away.
function Duelo.empujar(persona, avisarA)
	if not Duelo.activo then
		return false
	end
	local b, s = ladoDe(persona)
	local t = ahora()
	if b == nil or caido(s, t) or t < s.listo then
		return false
	end
	s.listo = t + D.RecargaEmpuje
	local riding = montado(s, t)
	local desde = posicion(s)
	local otro = estado.lados[3 - b]
	local meta = posicion(otro)
	if desde == nil or meta == nil or caido(otro, t) then
		return true
	end
	local dx, dz = meta.X - desde.X, meta.Z - desde.Z
	local d = sqrt(dx * dx + dz * dz)
	if d > D.AlcanceEmpuje * (if riding then 1.6 else 1) then
		return true
	end
	avisar("chispas", meta)
	local nx, nz = if d > 1e-3 then dx / d else 0, if d > 1e-3 then dz / d else lado(3 - b)
	if riding then
		herir(3 - b, 15, t)
	end
	if otro.jugador then
		if type(avisarA) == "function" then
			avisarA(otro.jugador, "empujon", Vector3.new(nx, 0.55, nz) * D.Empuje)
		end
	else
		otro.p = Vector3.new(otro.p.X + nx * 12, otro.p.Y, otro.p.Z + nz * 12)
		otro.listo = t + 1.2
	end
	return true
end

---------------------------------------------------------------------------------------------
-- Drones and the Zelancito

-- Pulled within `radio` of the platform's centre, horizontally.
local function dentro(p, radio)
	local c = D.Centro
	local dx, dz = p.X - c.X, p.Z - c.Z
	local d = sqrt(dx * dx + dz * dz)
	if d > radio then
		return Vector3.new(c.X + dx / d * radio, p.Y, c.Z + dz / d * radio)
	end
	return p
end

local function moverDron(b, s, t, dt)
	local otro = estado.lados[3 - b]
	local meta = posicion(otro)
	if caido(s, t) or meta == nil then
		return
	end
	local z = estado.zelancito
	local hacia
	if z ~= nil and not montado(otro, t) then
		hacia = z.Position
	else
		local dx, dz = s.p.X - meta.X, s.p.Z - meta.Z
		local d = sqrt(dx * dx + dz * dz)
		if d < 1e-3 then
			dx, dz, d = 0, lado(b), 1
		end
		local ux, uz = dx / d, dz / d
		local vaiven = 10 * sin(t * 1.3 + b)
		hacia = Vector3.new(meta.X + ux * DISTANCIA_DRON - uz * vaiven, s.p.Y, meta.Z + uz * DISTANCIA_DRON + ux * vaiven)
	end
	if t >= s.listo then
		local paso = RAPIDEZ_DRON * (if montado(s, t) then D.Zelancito.rapidez else 1) * dt
		local dx, dz = hacia.X - s.p.X, hacia.Z - s.p.Z
		local d = sqrt(dx * dx + dz * dz)
		if d > 1e-3 then
			local k = min(1, paso / d)
			s.p = Vector3.new(s.p.X + dx * k, s.p.Y, s.p.Z + dz * k)
		end
	end
	s.p = dentro(s.p, 27)
	s.dron.CFrame = CFrame.new(s.p)
	-- It fires whenever it can, with an aim that is never perfect.
	if t >= s.laser then
		local angulo = atan2(meta.Z - s.p.Z, meta.X - s.p.X) + Duelo.azar:NextNumber(-ERROR_DRON, ERROR_DRON)
		s.mira = Vector3.new(cos(angulo), 0, sin(angulo))
		disparar(b, s.mira.X, s.mira.Z, t)
	end
end

local function aparecerZelancito(t)
	local lugar = D.Centro + Vector3.new(0, 4, 0)
	local bola = Instance.new("Part")
	bola.Name = "Zelancito"
	bola.Shape = Enum.PartType.Ball
	bola.Size = Vector3.new(6, 6, 6)
	bola.Material = Enum.Material.Neon
	bola.Transparency = 1
	bola.Anchored = true
	bola.CanCollide = false
	bola.CFrame = CFrame.new(lugar)
	bola.Parent = workspace
	estado.zelancito = bola
	marcador:SetAttribute("Zelancito", lugar)
	avisar("zelancito", lugar)
end

local function quitarZelancito()
	if estado.zelancito then
		estado.zelancito:Destroy()
		estado.zelancito = nil
	end
	marcador:SetAttribute("Zelancito", nil)
end

local function montar(b, s, t)
	local lugar = estado.zelancito.Position
	quitarZelancito()
	s.montado = t + D.Zelancito.dura
	estado.proximo = s.montado + D.Zelancito.cada
	avisar("montar", lugar, b)
	publicar(b)
end

---------------------------------------------------------------------------------------------
-- Step and end

local function alguienMonta(t)
	for _, s in estado.lados do
		if montado(s, t) then
			return true
		end
	end
	return false
end

-- One step. Returns the winning side (0 for a draw) once the duel is decided, else nil.
function Duelo.paso(dt)
	if not Duelo.activo then
		return nil
	end
	local t = ahora()
	if estado.zelancito == nil and t >= estado.proximo and not alguienMonta(t) then
		aparecerZelancito(t)
	end
	for b = 1, 2 do
		local s = estado.lados[b]
		local p = posicion(s)
		if p == nil then
			return 3 - b
		end
		if s.cae ~= nil and t >= s.cae then
			s.cae = nil
			s.vida = D.Vida
			ponerEnEntrada(b)
			publicar(b)
		end
		if s.montado ~= nil and t >= s.montado then
			s.montado = nil
			publicar(b)
		end
		if s.dron then
			moverDron(b, s, t, dt)
		elseif t - estado.inicio > 1.5 and (p - D.Centro).Magnitude > D.Radio + 14 then
			ponerEnEntrada(b)
		end
		p = posicion(s)
		if p ~= nil and not caido(s, t) and estado.zelancito ~= nil and (p - estado.zelancito.Position).Magnitude <= ALCANCE_MONTAR then
			montar(b, s, t)
		end
		if s.derribos >= D.Gana then
			return b
		end
	end
	if t >= estado.fin then
		local a, c = estado.lados[1], estado.lados[2]
		if a.derribos ~= c.derribos then
			return if a.derribos > c.derribos then 1 else 2
		elseif a.vida ~= c.vida then
			return if a.vida > c.vida then 1 else 2
		end
		return 0
	end
	return nil
end

-- The person goes back to the ship: at its entrance now, seated again shortly after.
local function devolver(b, s)
	local p = s.jugador
	local crew = bandos[b].tripulacion
	local asiento = s.asiento
	local aviso = avisoDe(asiento)
	local function soltarAsiento()
		if asiento then
			asiento.Disabled = false
			if aviso then
				aviso.Enabled = asiento.Occupant == nil
			end
		end
	end
	if not vivo(p) then
		crew.fuera[p] = nil
		crew:levantar(p, true)
		soltarAsiento()
		return
	end
	local h = humanoide(p)
	if h and s.velocidad then
		h.WalkSpeed = s.velocidad
	end
	local raiz = raizDe(p)
	if raiz then
		raiz.CFrame = bandos[b].nave.entrada
		raiz.AssemblyLinearVelocity = Vector3.zero
	end
	task.delay(0.3, function()
		if Duelo.participa(p) then
			return
		end
		soltarAsiento()
		local hum = humanoide(p)
		if asiento and vivo(p) and asiento.Occupant == nil and hum.SeatPart == nil and crew.puestos[p] ~= nil then
			asiento:Sit(hum)
		end
		task.delay(0.5, function()
			if Duelo.participa(p) then
				return
			end
			crew.fuera[p] = nil
			-- Seated anywhere, the seat keeps the crew right; standing, they leave the crew.
			local ahoraH = humanoide(p)
			if crew.puestos[p] ~= nil and (ahoraH == nil or ahoraH.SeatPart == nil) then
				crew:levantar(p, true)
			end
			soltarAsiento()
		end)
	end)
end

function Duelo.terminar()
	if not Duelo.activo then
		return
	end
	Duelo.activo = false
	quitarZelancito()
	if marcador then
		marcador:SetAttribute("Duelo", nil)
		for b = 1, 2 do
			for _, nombre in { "Duelista", "DueloVida", "Derribos", "Montado" } do
				marcador:SetAttribute(nombre .. b, nil)
			end
		end
	end
	for b, s in estado.lados do
		if s.dron then
			s.dron:Destroy()
			s.dron = nil
		elseif s.jugador then
			devolver(b, s)
		end
	end
	estado.lados = {}
end

function Duelo.iniciar(lista, todos, tablero)
	bandos = lista
	avisar = todos or avisar
	marcador = tablero
end

return Duelo
