-- Draws the two giant robots from what the server publishes on their models: the armour of the
-- type, the format's scale, which role groups show, the place, the walk, punches, jumps, the
-- shield, the reactor, smoke from broken parts and the end of the match. It never sends anything.
local Animador = {}

local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent
local Config = require(Compartido:WaitForChild("Config"))
local Robot = require(Compartido:WaitForChild("Robot"))
local Corazas = require(Compartido:WaitForChild("Corazas"))
local Cuerpo = require(Compartido:WaitForChild("Cuerpo"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))

-- Modules of later stages: the detail level and the vehicle bodies (weapons the robot carries).
local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Calidad = opcional(Cliente, "Calidad")
local Vehiculos = opcional(Compartido, "Vehiculos")

local rad, sin, exp, min, max, clamp, pi = math.rad, math.sin, math.exp, math.min, math.max, math.clamp, math.pi
local BLANCO = Color3.new(1, 1, 1)
local HUMO = Color3.fromRGB(50, 50, 55)
local SALTO_DURA = 1.05
local TAMANO_ESCUDO = 142
local LIGERO = 90 -- slow machines drop armour details under this volume

-- Breakable part → the bone its smoke rises from.
local HUMO_EN = {
	piernas = "PiernaI",
	brazoD = "AntebrazoD",
	brazoI = "AntebrazoI",
	lanzadores = "LanzadorD",
	escudo = "Torso",
}

-- Where the robot carries arsenal weapons, in order, when the vehicle module gives no list.
local SITIOS = { "AntebrazoD", "AntebrazoI", "BrazoD", "BrazoI" }

local ENERGIA_ESCUDOS = table.find(Config.Energias, "Escudos")
local ENERGIA_PUNOS = table.find(Config.Energias, "Puños")

local grupoDe = {} -- bone → role whose zord brings it
for rol, huesos in Robot.Grupos do
	for _, h in huesos do
		grupoDe[h] = rol
	end
end

local robots = {} -- side → robot on screen
local dormidos = false

local META_MARCO = getmetatable(CFrame.identity)
local function esMarco(v)
	return type(v) == "table" and getmetatable(v) == META_MARCO
end

local function ahora()
	return workspace:GetServerTimeNow()
end

local function acercar(actual, meta, paso)
	if actual < meta then
		return min(meta, actual + paso)
	end
	return max(meta, actual - paso)
end

local function lento()
	return Calidad ~= nil and Calidad.nivel == 1
end

local function buscar(id)
	if type(id) == "number" then
		return robots[id]
	end
	for _, r in robots do
		if r.modelo.Name == id then
			return r
		end
	end
	return nil
end

---------------------------------------------------------------------------------------------
-- Pieces

local function registrar(r, partes, tipo)
	for _, p in partes do
		local union = p:FindFirstChild("Union")
		local hueso = union and union.Part0
		if hueso then
			table.insert(r.piezas, {
				parte = p,
				union = union,
				tamano = p.Size,
				c0 = union.C0,
				grupo = grupoDe[hueso.Name],
				desde = p:GetAttribute("Desde") or 0,
				nombre = p.Name,
				tipo = tipo,
				transparencia = p.Transparency,
			})
		end
	end
	r.version += 1
	r.claveVista = nil
end

local function quitar(r, tipo)
	local quedan = {}
	for _, q in r.piezas do
		if q.tipo == tipo then
			q.parte:Destroy()
		else
			table.insert(quedan, q)
		end
	end
	r.piezas = quedan
	r.version += 1
	r.claveVista = nil
end

-- Sizes and weld offsets follow the format's scale; the shield too.
local function escalar(r)
	local s = r.escala
	for _, q in r.piezas do
		q.parte.Size = q.tamano * s
		q.union.C0 = CFrame.new(q.c0.Position * s) * q.c0.Rotation
	end
	if r.escudo then
		r.escudo.Size = Vector3.new(TAMANO_ESCUDO, TAMANO_ESCUDO, TAMANO_ESCUDO) * s
		local union = r.escudo:FindFirstChild("Union")
		if union then
			union.C0 = CFrame.new(0, 12 * s, 0)
		end
	end
end

local function especiales(r)
	r.reactores, r.tambores = {}, {}
	for _, q in r.piezas do
		if q.nombre == "Reactor" then
			table.insert(r.reactores, q.parte)
		elseif q.nombre == "Tambor" then
			table.insert(r.tambores, q)
		end
	end
end

local vestidosQuedan = 1 -- robots that may still be dressed this frame

local function vestir(r, id)
	quitar(r, "coraza")
	local tipo = Zevozuv.PorId[id]
	r.zelan = id
	if tipo == nil then
		return
	end
	local partes = Corazas.vestir(r.modelo, r.equipo, tipo)
	if lento() then
		Cuerpo.aligerar(partes, LIGERO)
	end
	registrar(r, partes, "coraza")
	especiales(r)
	escalar(r)
end

local function armar(r, lista)
	quitar(r, "montada")
	r.arsenal = lista
	if Vehiculos == nil or type(Vehiculos.montar) ~= "function" or lista == "" then
		return
	end
	local sitios = if type(Vehiculos.Sitios) == "table" and #Vehiculos.Sitios > 0 then Vehiculos.Sitios else SITIOS
	local c = Cuerpo.sobre(r.modelo)
	local i = 0
	for arma in string.gmatch(lista, "[^,]+") do
		i += 1
		if i > 4 or sitios[i] == nil then
			break
		end
		Vehiculos.montar(c, sitios[i], arma, r.equipo)
	end
	registrar(r, c.piezas, "montada")
	escalar(r)
end

local function ponerFormato(r, formato)
	local f = Config.Formatos[formato]
	if f == nil then
		formato, f = 4, Config.Formatos[4]
	end
	r.formato = formato
	r.escala = f.escala
	r.claveVista = nil
	escalar(r)
end

-- Shows, hides or fades each piece; only when something that decides it changed.
local function aplicarVista(r, espada, lanzada)
	local clave = `{r.version}|{r.versionOcultos}|{r.formato}|{espada}|{lanzada}|{r.transparente}`
	if clave == r.claveVista then
		return
	end
	r.claveVista = clave
	for _, q in r.piezas do
		local oculta = (q.grupo ~= nil and r.ocultos[q.grupo])
			or q.desde > r.formato
			or (q.nombre == "Arma" and not espada)
			or (q.nombre == "Jabalina" and lanzada)
		local t = q.transparencia
		if oculta then
			t = 1
		elseif r.transparente then
			t = max(t, 0.82)
		end
		q.parte.Transparency = t
	end
end

---------------------------------------------------------------------------------------------
-- Interface

function Animador.agregar(modelo)
	local bando = nil
	for i, e in Config.Equipos do
		if e.id == modelo.Name then
			bando = i
		end
	end
	if bando == nil or (robots[bando] and robots[bando].modelo == modelo) then
		return
	end
	local c = Cuerpo.sobre(modelo)
	local r = {
		modelo = modelo,
		bando = bando,
		equipo = Config.Equipos[bando],
		raiz = c.raiz,
		huesos = c.huesos,
		motores = c.motores,
		escudo = modelo:FindFirstChild("Escudo"),
		piezas = {},
		reactores = {},
		tambores = {},
		ocultos = {},
		versionOcultos = 0,
		humos = {},
		lugar = nil,
		e = { tiempo = 0, fase = 0, marcha = 0, aire = 0, misiles = 0, escudo = 0, victoria = 0 },
		giros = {},
		caida = 0,
		formato = 4,
		escala = 1,
		tambor = { velocidad = 0, angulo = 0 },
		version = 0,
		transparente = false,
		zelan = nil,
		arsenal = "",
	}
	for parte, hueso in HUMO_EN do
		local b = r.huesos[hueso]
		if b then
			local humo = Instance.new("Smoke")
			humo.Name = "Humo"
			humo.Color = HUMO
			humo.Size = 14
			humo.RiseVelocity = 12
			humo.Opacity = 0.5
			humo.Enabled = false
			humo.Parent = b
			r.humos[parte] = humo
		end
	end
	local torso = r.huesos.Torso
	if torso then
		local fuego = Instance.new("Fire")
		fuego.Name = "Fuego"
		fuego.Size = 30
		fuego.Heat = 25
		fuego.Enabled = false
		fuego.Parent = torso
		r.fuego = fuego
	end
	robots[bando] = r
	ponerFormato(r, modelo:GetAttribute("Formato"))
end

local function conEfecto(m, nombre, t)
	local hasta = m:GetAttribute("Ef_" .. nombre)
	return type(hasta) == "number" and hasta > t
end

local function desde(m, nombre, t)
	local v = m:GetAttribute(nombre)
	if type(v) ~= "number" then
		return nil
	end
	return t - v
end

local function animar(r, dt, final, t)
	local m = r.modelo
	local zelan = m:GetAttribute("Zelan")
	if zelan ~= r.zelan and vestidosQuedan > 0 then
		vestidosQuedan -= 1
		vestir(r, zelan)
	end
	local formato = m:GetAttribute("Formato") or 4
	if formato ~= r.formato then
		ponerFormato(r, formato)
	end
	local arsenal = m:GetAttribute("Arsenal") or ""
	if arsenal ~= r.arsenal then
		armar(r, arsenal)
	end
	local tipo = Zevozuv.PorId[r.zelan] or Zevozuv.Lista[1]
	local e = r.e
	local s = r.escala
	e.tiempo += dt

	-- Place: a far jump is a teleport, a near one is smoothed.
	local meta = m:GetAttribute("Lugar")
	if not esMarco(meta) then
		meta = r.lugar or CFrame.new()
	end
	-- Asleep (the early stages) it waits under the arena without animating.
	if dormidos then
		r.lugar = meta
		r.raiz.CFrame = CFrame.new(meta.X, -900, meta.Z)
		if r.escudo then
			r.escudo.Transparency = 1
		end
		for _, humo in r.humos do
			humo.Enabled = false
		end
		if r.fuego then
			r.fuego.Enabled = false
		end
		aplicarVista(r, false, false)
		return
	end
	local antes = r.lugar
	if antes == nil or (meta.Position - antes.Position).Magnitude > 60 then
		r.lugar = meta
	else
		r.lugar = antes:Lerp(meta, 1 - exp(-9 * dt))
	end

	-- Walk.
	local velocidad = 0
	if antes ~= nil and dt > 0 then
		local mov = r.lugar.Position - antes.Position
		mov = Vector3.new(mov.X, 0, mov.Z)
		local d = mov.Magnitude
		if d > 1e-6 then
			local signo = if mov.Unit:Dot(r.lugar.LookVector) < -0.3 then -1 else 1
			e.fase += signo * d / (13 * s) * pi / 2
		end
		velocidad = d / dt
	end
	e.marcha = acercar(e.marcha, clamp(velocidad / Config.Robot.Velocidad, 0, 1), 3 * dt)

	-- Attacks, jump, technique, salvo, shield, end.
	e.golpeI = desde(m, "GolpeI", t)
	e.golpeD = desde(m, "GolpeD", t)
	e.tecnica = desde(m, "Tecnica", t)
	local salto = 0
	local ds = desde(m, "Salto", t)
	if ds and ds >= 0 and ds <= SALTO_DURA then
		salto = sin(pi * ds / SALTO_DURA)
	end
	e.aire = min(1, 2 * salto)
	local lanzada = tipo.id == "lanza" and e.tecnica ~= nil and e.tecnica >= 0.6 and e.tecnica <= 3
	if tipo.id == "metralleta" then
		local dispara = (e.golpeI ~= nil and e.golpeI >= 0 and e.golpeI <= tipo.I.dura)
			or (e.tecnica ~= nil and e.tecnica >= 0 and e.tecnica <= tipo.tecnica.dura)
		local tam = r.tambor
		tam.velocidad = acercar(tam.velocidad, if dispara then 26 else 0, 40 * dt)
		tam.angulo = (tam.angulo + tam.velocidad * dt) % (2 * pi)
		for _, q in r.tambores do
			q.union.C0 = CFrame.new(q.c0.Position * s) * q.c0.Rotation * CFrame.Angles(0, 0, tam.angulo)
		end
	end
	local dv = desde(m, "Salva", t)
	e.misiles = acercar(e.misiles, if dv and dv >= 0 and dv <= 2.2 then 1 else 0, 1.6 * dt)
	e.escudo = acercar(e.escudo, if m:GetAttribute("Escudo") == true then 1 else 0, 2.5 * dt)
	if final == r.bando then
		e.victoria = acercar(e.victoria, 1, 1.2 * dt)
	elseif final == 1 or final == 2 then
		r.caida = acercar(r.caida, 1, (0.3 + 1.5 * r.caida) * dt)
	elseif final == nil then
		e.victoria, r.caida = 0, 0
	end

	-- Pose.
	local baja = Robot.postura(e, r.giros, tipo)
	local reposo = Robot.Reposos[tipo.id] or Robot.Reposo
	for nombre, motor in r.motores do
		local base = reposo[nombre]
		if base then
			motor.C0 = CFrame.new(base.Position * s) * (r.giros[nombre] or CFrame.identity)
		end
	end
	local raiz = r.lugar * CFrame.new(0, 75 * salto + 10 * r.caida, 0) * CFrame.Angles(rad(86 * r.caida), 0, 0)
	if conEfecto(m, "aturdido", t) then
		raiz *= CFrame.Angles(-rad(5), 0, rad(4 * sin(14 * e.tiempo)))
	end
	r.raiz.CFrame = raiz * CFrame.new(0, (Robot.AlturaRaiz - baja) * s, 0)

	aplicarVista(r, conEfecto(m, "espada", t), lanzada)

	-- Shield and reactor.
	local energia = m:GetAttribute("Energia") or 1
	if r.escudo then
		if conEfecto(m, "espejo", t) then
			r.escudo.Color = BLANCO
			r.escudo.Transparency = 0.1
		else
			r.escudo.Color = r.equipo.luz
			r.escudo.Transparency = 1 - e.escudo * (if energia == ENERGIA_ESCUDOS then 0.75 else 0.5)
		end
	end
	if #r.reactores > 0 then
		local rapidez = if energia == ENERGIA_PUNOS then 9 else 3
		local cuanto = if energia == 1 then 0.2 else 0.6
		local k = cuanto * (0.5 + 0.5 * sin(e.tiempo * rapidez))
		local color = r.equipo.luz:Lerp(BLANCO, k)
		for _, p in r.reactores do
			p.Color = color
		end
	end

	for parte, humo in r.humos do
		humo.Enabled = m:GetAttribute("Rota_" .. parte) == true
	end
	if r.fuego then
		r.fuego.Enabled = conEfecto(m, "ardiendo", t)
	end
end

-- Every frame. `final`: the side that celebrates, 0 for a draw, nil while the match runs.
function Animador.actualizar(dt, final)
	local t = ahora()
	-- Dressing a robot is the dearest thing here; when both change at once (a new match),
	-- the second waits a frame.
	vestidosQuedan = 1
	for bando, equipo in Config.Equipos do
		local r = robots[bando]
		if r == nil or r.modelo.Parent == nil then
			-- A model that was replaced: take the new one when it exists.
			robots[bando] = nil
			local carpeta = workspace:FindFirstChild("Robots")
			local modelo = carpeta and carpeta:FindFirstChild(equipo.id)
			if modelo then
				Animador.agregar(modelo)
				if r and robots[bando] then
					robots[bando].ocultos = r.ocultos -- the groups hidden for this phase stay hidden
				end
			end
			r = robots[bando]
		end
		if r then
			animar(r, dt, final, t)
		end
	end
end

function Animador.lugar(id)
	local r = buscar(id)
	return r and r.lugar or nil
end

function Animador.escala(id)
	local r = buscar(id)
	return r and r.escala or 1
end

-- The frame of the first bone that role's zord brings.
function Animador.parte(id, rol)
	local r = buscar(id)
	local huesos = Robot.Grupos[rol]
	if r == nil or huesos == nil then
		return nil
	end
	local b = r.huesos[huesos[1]]
	return b and b.CFrame or nil
end

-- With the person in a vehicle, a robot between the camera and it lets the view through.
-- `camara` is the camera's frame or position, `vehiculo` the vehicle's position or nil.
function Animador.despejar(camara, vehiculo)
	local desdeAqui = if esMarco(camara) then camara.Position else camara
	for _, r in robots do
		local tapa = false
		if vehiculo ~= nil and desdeAqui ~= nil then
			local linea = vehiculo - desdeAqui
			local largo = linea.Magnitude
			if largo > 1e-3 then
				local centro = r.raiz.Position
				local k = (centro - desdeAqui):Dot(linea) / (largo * largo)
				if k >= 0 and k <= 0.8 then
					local cerca = desdeAqui + linea * k
					tapa = (centro - cerca).Magnitude <= 27 * r.escala
				end
			end
		end
		r.transparente = tapa
	end
end

function Animador.dormir(si)
	dormidos = si == true
end

-- The pieces that show now, and a number that changes whenever pieces come or go.
function Animador.piezas(id)
	local r = buscar(id)
	if r == nil then
		return {}, 0
	end
	local lista = {}
	for _, q in r.piezas do
		if q.parte.Transparency < 1 then
			table.insert(lista, q.parte)
		end
	end
	return lista, r.version
end

-- Shows or hides the pieces a role's zord brings.
function Animador.mostrar(id, rol, visible)
	local r = buscar(id)
	if r == nil then
		return
	end
	local oculto = not visible
	if (r.ocultos[rol] == true) ~= oculto then
		r.ocultos[rol] = oculto or nil
		r.versionOcultos += 1
	end
end

-- A drop to the low detail level lightens the armour already worn at once, as dressing does.
local function aligerarPuestas(r)
	local quedan = {}
	for _, q in r.piezas do
		local p = q.parte
		local s = q.tamano
		local sobra = q.tipo == "coraza" and (q.nombre == "Part" or q.nombre == "Wedge") and q.transparencia < 1
			and p.Material ~= Enum.Material.Neon and s.X * s.Y * s.Z < LIGERO
		if sobra then
			p:Destroy()
		else
			table.insert(quedan, q)
		end
	end
	if #quedan ~= #r.piezas then
		r.piezas = quedan
		r.version += 1
		r.claveVista = nil
		especiales(r)
	end
end

if Calidad ~= nil and type(Calidad.alCambiar) == "function" then
	Calidad.alCambiar(function()
		if lento() then
			for _, r in robots do
				aligerarPuestas(r)
			end
		end
	end)
end

return Animador
